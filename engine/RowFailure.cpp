#include "engine/RowFailure.h"

namespace {

std::string reason(const RowFailure& failure) {
  switch (failure.kind) {
    case RowFailureKind::openFailed: return "couldn't open file";
    case RowFailureKind::folderNotFound: return "folder not found";
    case RowFailureKind::writeFailed: return "couldn't write file - file deleted";
    case RowFailureKind::noFreeTempName: return "no free temporary name - file deleted";
    case RowFailureKind::deleteFailed: return "couldn't delete file";
    case RowFailureKind::namesNotSaved: return std::to_string(failure.unsavedNames.size()) + " name(s) not saved";
    case RowFailureKind::internalError: return failure.detail;
  }
  return {};
}

}  // namespace

std::string failureText(const RowFailure& failure) { return "[Error - " + reason(failure) + "]"; }

std::string failedRunText(const std::vector<RowFailure>& failures) {
  if (failures.size() == 1) return failureText(failures.front());
  return "[" + std::to_string(failures.size()) + " rows failed - " + reason(failures.front()) + "]";
}
