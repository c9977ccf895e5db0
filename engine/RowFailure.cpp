#include "engine/RowFailure.h"

#include "engine/NameRule.h"

namespace {

// Short enough for the progress window's one line.
std::string reason(const RowFailure& failure) {
  switch (failure.kind) {
    case RowFailureKind::openFailed: return "couldn't open file";
    case RowFailureKind::folderNotFound: return "folder not found";
    case RowFailureKind::writeFailed: return "couldn't write file";
    case RowFailureKind::noFreeTempName: return "no free temporary name";
    case RowFailureKind::deleteFailed: return "couldn't delete file";
    case RowFailureKind::namesNotSaved: return std::to_string(failure.unsavedNames.size()) + " name(s) not saved";
    case RowFailureKind::internalError: return "unexpected error";
  }
  return {};
}

std::string fullReason(const RowFailure& failure) {
  const std::string code = failure.errorCode ? " (error " + std::to_string(failure.errorCode) + ")" : "";
  switch (failure.kind) {
    case RowFailureKind::openFailed: return "couldn't open file" + code;
    case RowFailureKind::folderNotFound: return "folder not found: " + failure.detail + " - file deleted";
    case RowFailureKind::writeFailed: return "couldn't write file" + code + " - file deleted";
    case RowFailureKind::noFreeTempName: return "no free temporary name in " + failure.detail + " - file deleted";
    case RowFailureKind::deleteFailed: return "couldn't delete file" + code;
    case RowFailureKind::namesNotSaved: {
      std::string text = reason(failure) + ", a DOS box cannot give them back exactly and safely:";
      for (const std::string& name : failure.unsavedNames) text += "\n    " + printableName(name);
      return text;
    }
    case RowFailureKind::internalError: return failure.detail;
  }
  return {};
}

}  // namespace

std::string failureText(const RowFailure& failure) { return "[Error - " + reason(failure) + "]"; }

std::string failedRunText(const std::vector<RowFailure>& failures) {
  if (failures.size() == 1) return failureText(failures.front());
  return "[" + std::to_string(failures.size()) + " rows failed]";
}

std::string failureDetails(const std::vector<RowFailure>& failures) {
  std::string text;
  for (const RowFailure& failure : failures) {
    if (!text.empty()) text += "\n";
    text += failure.row > 0 ? "Row " + std::to_string(failure.row) + ": " : std::string();
    if (!failure.batchFileName.empty()) text += failure.batchFileName + " - ";
    text += fullReason(failure);
  }
  return text;
}
