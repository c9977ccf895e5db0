#include "engine/RowFailure.h"

std::string failureText(const RowFailure& failure) {
  switch (failure.kind) {
    case RowFailureKind::openFailed: return "[Error - couldn't open file]";
    case RowFailureKind::folderNotFound: return "[Error - folder not found: " + failure.detail + "]";
    case RowFailureKind::writeFailed: return "[Error - couldn't write file - file deleted]";
    case RowFailureKind::noFreeTempName: return "[Error - no free temporary name - file deleted]";
    case RowFailureKind::deleteFailed: return "[Error - couldn't delete file]";
    case RowFailureKind::internalError: return "[Error - " + failure.detail + "]";
  }
  return {};
}

std::string failedRunText(const std::vector<RowFailure>& failures) {
  if (failures.size() == 1) return failureText(failures.front());
  return "[Done - " + std::to_string(failures.size()) + " rows failed, first: " +
         failureText(failures.front()).substr(1);
}
