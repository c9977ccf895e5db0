#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/BatchLines.h"
#include "engine/FileSystem.h"
#include "engine/FolderLines.h"
#include "engine/RowFailure.h"
#include "engine/RunList.h"
#include "engine/RunStop.h"
#include "engine/TempNameCounter.h"
#include "engine/batchFile.h"

// What a walk shows while it goes. A run hands each to its progress window.
class WalkSink {
 public:
  virtual ~WalkSink() = default;
  // Once per row, before its batch file is made.
  virtual void showOutputFile(const std::string& batchFileName) = 0;
  // A folder entered, and again on coming back to it from a subfolder.
  virtual void showFolder(const std::string& folder) = 0;
  // After every rename group: the long names found so far, over all rows.
  virtual void showCount(std::int32_t filesFound) = 0;
};

// The walk of restoration rows: turns one row into one batch file through the
// file system, telling a sink what to show. It stops at the next listing
// entry once its stop state is requested. Rows go one after the other.
class TreeWalk {
 public:
  // Takes its copy of the exclude folders: upper-cased, each ending in "\".
  TreeWalk(FileSystem& fileSystem, TempNameCounter& tempCounter, const std::vector<std::string>& excludeFolders,
           bool debug, const RunStop& stop);

  // Writes the batch file of a row (numbered from 1). Gives why the row wrote
  // no file or left names out; nothing when it went well, was stopped, or had
  // an empty text (then nothing at all is done).
  std::optional<RowFailure> processRow(int row, const RunRow& texts, WalkSink& sink);

  // The row last walked and its batch file.
  int Row() const { return currentRow; }
  const std::string& BatchFileName() const { return batchFileName; }

 private:
  struct Listing {
    std::unique_ptr<FileSearch> search;
    FindData entry;  // the first, then the current one
    std::uint32_t error = 0;
  };
  Listing list(const std::string& folder);
  // Yes when the walk goes on after the listing failed: the folder is empty
  // (an empty root), or it could not be read, which the row reports. Path
  // not found fails the row.
  bool listingFailureIsHarmless(const Listing& listing, const std::string& folder);
  bool processFolder();
  bool renamePass(const std::string& folder, Listing& listing);
  bool descentPass(const std::string& folder, std::size_t subPathLength);
  bool writeRenameGroup(const std::string& folder, const FindData& entry, const std::string& shortName);
  // Whether a step of the batch file may test that the folder is there by this entry.
  bool guardsItsFolder(const std::string& folder, const FindData& entry, const std::string& shortName) const;
  // The folder's lines to the batch file, stepping into it where they are too long.
  void writeFolderLines(const std::string& folderGuard);
  std::optional<std::string> makeTempName(const std::string& folder);
  bool nameIsFree(const std::string& folder, const std::string& candidate);
  void setFolder(const std::string& folder);
  void failRow(RowFailureKind kind, std::string detail = {}, std::uint32_t errorCode = 0);
  void noteUnsaved(const std::string& folder, const FindData& entry);

  FileSystem& fileSystem;
  TempNameCounter& tempCounter;
  std::set<std::string> excludeFolders;
  bool debug;
  const RunStop& stop;
  WalkSink* sink = nullptr;  // of the row being walked
  TBatchFile batchWriter;
  int currentRow = 0;
  std::string batchFileName;
  std::string startFolder;      // always ending in "\"
  std::string subPath;          // below startFolder: empty, or ending in "\"
  QuotedSubPath quotedSubPath;  // subPath of the rename groups being written
  FolderLines folderLines;      // of the folder whose rename groups are being written
  // By depth: a plain file each folder on the path holds once its lines have run.
  std::vector<std::string> guards;
  int nextLabel = 1;       // of the row's steps
  std::int32_t depth = 0;  // of the folder being processed; the start folder's is 1
  std::int32_t maxDepth = 0;
  std::int32_t filesFound = 0;            // over all rows
  std::string lookupPath;                 // of a temporary name, reused
  std::optional<RowFailure> rowFailure;   // why the current row produced no file
  std::vector<std::string> unsavedNames;  // of the current row
  std::vector<std::string> unsavedNamesInUnicode;
  std::vector<UnreadFolder> unreadFolders;  // of the current row
};
