#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "image/batch/BatchReader.h"
#include "image/batch/BatchSimulation.h"
#include "image/fat/EditableFolder.h"
#include "image/fat/FatAllocator.h"
#include "image/tree/DosFolder.h"
#include "image/tree/FolderWalk.h"

// Told of each folder the lines have gone into, once no later line can
// change it: path is its DOS path as the image names it ("C:\Work\").
class FolderObserver {
 public:
  virtual ~FolderObserver() = default;
  virtual void folderDone(const EditableFolder& folder, const std::string& path) = 0;
};

struct ImageBatchRunSettings {
  bool withoutLongNames = false;  // run over the tree as strip would leave it
  SectorSink* sink = nullptr;     // takes the changed sectors; none for a check
  FolderObserver* observer = nullptr;
};

// Carries out a restoration batch file's attrib and ren lines inside a FAT
// image, over the tree from the start folder, as a Windows 95 DOS box would;
// a line that would fail changes nothing and is listed, with the reasons
// check gives. Folders are read as the lines come to them and let go when
// the lines have left them (their changed sectors to the sink), so memory
// holds the folders of one path. Lines that go back into a folder after
// leaving it, which scan never writes, fail.
class ImageBatchRun {
 public:
  // Finds the start folder; throws ImageError for damage on the way.
  ImageBatchRun(FatVolume& volume, const DosFolder& start, ImageBatchRunSettings settings);

  bool StartFound() const { return startFound; }
  // Carries out every line the reader gives, then hands the sink the
  // folders' changes and then the FAT's. Throws BatchFormatError and
  // ImageError.
  void run(BatchReader& reader);

  const std::vector<FailingLine>& Failures() const { return failures; }
  int LinesChecked() const { return linesChecked; }
  int NamesToRestore() const { return namesToRestore; }
  int NamesRestored() const { return namesRestored; }
  std::size_t EntriesMoved() const { return entriesMoved; }
  std::size_t ClustersAdded() const { return fat.ClustersTaken(); }

 private:
  struct Level {
    std::unique_ptr<EditableFolder> folder;
    std::string path;  // as the DOS machine writes it, with the names the image holds
  };

  void carryOut(const BatchLine& line, const BatchLine* next);
  std::string attrib(const BatchLine& line);
  std::string ren(const BatchLine& line);
  // The entry at path and the folder that holds it; null when there is
  // none, with a reason when the lines may not go there.
  EditableFolder::Entry* entryAt(const std::string& path, EditableFolder*& folder, std::string& reason);
  // The folder that holds the entry at path, and the entry's name there.
  EditableFolder* folderOf(const std::string& path, std::string_view& name, std::string& reason);
  // The folder at these names below the start folder, as the lines so far
  // have left the names; null when there is none, with a reason when the
  // lines may not go there.
  EditableFolder* folderAt(const std::vector<std::string>& names, std::string& reason);
  // Done with the folders from this level down: to the observer and the sink.
  void leaveFolders(std::size_t from);

  FatVolume& volume;
  std::string startPath;
  ImageBatchRunSettings settings;
  FatAllocator fat;
  ClusterOwners owners;  // of the folders of the change
  bool startFound = false;
  std::vector<Level> levels;               // the start folder and the folders the last line went through
  std::unordered_set<std::uint32_t> left;  // first clusters of folders the lines have left
  std::string lastParent;                  // the folder the last line named, and where it is
  EditableFolder* lastFolder = nullptr;
  bool startChecked = false;
  std::vector<FailingLine> failures;
  int linesChecked = 0;
  int namesToRestore = 0;
  int namesRestored = 0;
  std::size_t entriesMoved = 0;
};
