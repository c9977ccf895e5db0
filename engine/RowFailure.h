#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Why a row of a run produced no batch file (or left a broken one behind).
enum class RowFailureKind {
  openFailed,      // the batch file could not be created
  folderNotFound,  // the start folder, or a folder during the walk, was not found
  writeFailed,     // writing or closing the batch file failed; the partial file was deleted
  noFreeTempName,  // every temporary name LFN00000-LFN99999 exists in a folder
  deleteFailed,    // a file that had to go could not be deleted
  namesNotSaved,   // the file was kept, but names are missing: names a DOS box cannot give back exactly
                   // and safely, or all names of folders that could not be read
  internalError,   // anything else that stopped the run
};

// A folder whose listing failed (access denied, a drive that stopped
// answering): none of its names are in the batch file.
struct UnreadFolder {
  std::string folder;  // its full path, ending in "\"
  std::uint32_t error = 0;
  auto operator<=>(const UnreadFolder&) const = default;
};

struct RowFailure {
  int row = 0;  // row of the restoration list, from 1
  RowFailureKind kind = RowFailureKind::openFailed;
  std::string batchFileName{};
  std::string detail{};  // the folder not found, or the text of the error
  std::uint32_t errorCode = 0;
  std::vector<std::string> unsavedNames{};  // full paths, for namesNotSaved
  // For each of them, the path in UTF-8 where the file functions' code page
  // lost letters of it and the file system had them; else empty.
  std::vector<std::string> unsavedNamesInUnicode{};
  std::vector<UnreadFolder> unreadFolders{};  // for namesNotSaved
};

// The bracketed status text the progress window shows for a failure.
std::string failureText(const RowFailure& failure);

// What the progress window shows at the end of a run in which rows failed.
std::string failedRunText(const std::vector<RowFailure>& failures);

// Every failed row with its batch file and the whole reason, a line each
// (the names a row could not save follow it, indented).
std::string failureDetails(const std::vector<RowFailure>& failures);

// The same text in UTF-8, for a window that shows Unicode: toUnicode turns
// each text of the run's code page into UTF-8, and a name not saved shows as
// the file system had it.
std::string failureDetailsInUnicode(const std::vector<RowFailure>& failures,
                                    const std::function<std::string(const std::string&)>& toUnicode);
