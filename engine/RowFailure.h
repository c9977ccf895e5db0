#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why a row of a run produced no batch file (or left a broken one behind).
enum class RowFailureKind {
  openFailed,       // the batch file could not be created
  folderNotFound,   // the start folder, or a folder during the walk, was not found
  writeFailed,      // writing or closing the batch file failed; the partial file was deleted
  noFreeTempName,   // every temporary name LFN00000-LFN99999 exists in a folder
  deleteFailed,     // a file that had to go could not be deleted
  namesNotSaved,    // the file was kept, but names a DOS box cannot give back exactly and safely are missing
  internalError,    // anything else that stopped the run
};

struct RowFailure {
  int row = 0;                // row of the restoration list, from 1
  RowFailureKind kind = RowFailureKind::openFailed;
  std::string batchFileName{};
  std::string detail{};       // the folder not found, or the text of the error
  std::uint32_t errorCode = 0;
  std::vector<std::string> unsavedNames{};  // full paths, for namesNotSaved
};

// The bracketed status text the progress window shows for a failure.
std::string failureText(const RowFailure& failure);

// What the progress window shows at the end of a run in which rows failed.
std::string failedRunText(const std::vector<RowFailure>& failures);

// Every failed row with its batch file and the whole reason, a line each
// (the names a row could not save follow it, indented).
std::string failureDetails(const std::vector<RowFailure>& failures);
