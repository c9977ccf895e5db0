#include "engine/RowFailure.h"

#include "engine/NameRule.h"

namespace {

// Names not saved, folders not read, or both.
std::string missingNames(const RowFailure& failure) {
  std::string text;
  if (!failure.unsavedNames.empty()) text = std::to_string(failure.unsavedNames.size()) + " name(s) not saved";
  if (!failure.unreadFolders.empty()) {
    text += (text.empty() ? "" : ", ") + std::to_string(failure.unreadFolders.size()) + " folder(s) not read";
  }
  return text;
}

// Short enough for the progress window's one line.
std::string reason(const RowFailure& failure) {
  switch (failure.kind) {
    case RowFailureKind::openFailed:
      return "couldn't open file";
    case RowFailureKind::folderNotFound:
      return "folder not found";
    case RowFailureKind::writeFailed:
      return "couldn't write file";
    case RowFailureKind::noFreeTempName:
      return "no free temporary name";
    case RowFailureKind::deleteFailed:
      return "couldn't delete file";
    case RowFailureKind::namesNotSaved:
      return missingNames(failure);
    case RowFailureKind::internalError:
      return "unexpected error";
  }
  return {};
}

// How the details show the texts a run found: paths and names in the run's
// code page, and the names that code page could not hold.
struct Shown {
  std::function<std::string(const std::string&)> text;
  bool unicodeNames = false;

  std::string unsavedName(const RowFailure& failure, std::size_t index) const {
    if (unicodeNames && index < failure.unsavedNamesInUnicode.size() && !failure.unsavedNamesInUnicode[index].empty()) {
      return printableName(failure.unsavedNamesInUnicode[index]);
    }
    return text(printableName(failure.unsavedNames[index]));
  }
};

std::string fullReason(const RowFailure& failure, const Shown& shown) {
  const std::string code = failure.errorCode ? " (error " + std::to_string(failure.errorCode) + ")" : "";
  switch (failure.kind) {
    case RowFailureKind::openFailed:
      return "couldn't open file" + code;
    case RowFailureKind::folderNotFound:
      return "folder not found: " + shown.text(failure.detail) + " - file deleted";
    case RowFailureKind::writeFailed:
      return "couldn't write file" + code + " - file deleted";
    case RowFailureKind::noFreeTempName:
      return "no free temporary name in " + shown.text(failure.detail) + " - file deleted";
    case RowFailureKind::deleteFailed:
      return "couldn't delete file" + code;
    case RowFailureKind::namesNotSaved: {
      std::string text;
      if (!failure.unsavedNames.empty()) {
        text = std::to_string(failure.unsavedNames.size()) +
               " name(s) not saved, a DOS box cannot give them back exactly and safely:";
        for (std::size_t index = 0; index < failure.unsavedNames.size(); ++index) {
          text += "\n    " + shown.unsavedName(failure, index);
        }
      }
      if (!failure.unreadFolders.empty()) {
        text += (text.empty() ? "" : "\n") + std::to_string(failure.unreadFolders.size()) +
                " folder(s) not read, none of the names in them are saved:";
        for (const UnreadFolder& unread : failure.unreadFolders) {
          text += "\n    " + shown.text(printableName(unread.folder)) + " (error " + std::to_string(unread.error) + ")";
        }
      }
      return text;
    }
    case RowFailureKind::internalError:
      return shown.text(failure.detail);
  }
  return {};
}

std::string details(const std::vector<RowFailure>& failures, const Shown& shown) {
  std::string text;
  for (const RowFailure& failure : failures) {
    if (!text.empty()) text += "\n";
    text += failure.row > 0 ? "Row " + std::to_string(failure.row) + ": " : std::string();
    if (!failure.batchFileName.empty()) text += shown.text(failure.batchFileName) + " - ";
    text += fullReason(failure, shown);
  }
  return text;
}

}  // namespace

std::string failureText(const RowFailure& failure) { return "[Error - " + reason(failure) + "]"; }

std::string failedRunText(const std::vector<RowFailure>& failures) {
  if (failures.size() == 1) return failureText(failures.front());
  return "[" + std::to_string(failures.size()) + " rows failed]";
}

std::string failureDetails(const std::vector<RowFailure>& failures) {
  return details(failures, {.text = [](const std::string& text) { return text; }});
}

std::string failureDetailsInUnicode(const std::vector<RowFailure>& failures,
                                    const std::function<std::string(const std::string&)>& toUnicode) {
  return details(failures, {.text = toUnicode, .unicodeNames = true});
}
