#include "image/EditSteps.h"

#include "image/BatchScript.h"
#include "image/ImageError.h"

std::optional<DosFolder> startFolderOf(const std::string& text, std::ostream& err) {
  std::optional<DosFolder> start = DosFolder::parse(text);
  if (!start) err << "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \"" << text << "\"\n";
  return start;
}

bool refused(const ImageGuard& guard, std::ostream& err) {
  if (guard.Refusal().empty()) return false;
  err << "tarvex-image: " << guard.Refusal() << "\n";
  return true;
}

int withErrorsReported(const std::string& batchFile, std::ostream& err, const std::function<int()>& step) {
  try {
    return step();
  } catch (const BatchFormatError& error) {
    err << "tarvex-image: " << batchFile;
    if (error.line > 0) err << " line " << error.line;
    err << " is not a restoration batch file this program writes: " << error.what() << "\n";
    return 2;
  } catch (const std::runtime_error& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  }
}

void printFailingLines(std::ostream& out, const std::string& batchFile, const std::vector<FailingLine>& failures) {
  for (const FailingLine& failure : failures) {
    out << batchFile << ":" << failure.number << ": " << failure.text << "\n    " << failure.reason << "\n";
  }
}

int applyChange(const std::string& image, const AfterWrite& afterEachWrite, std::ostream& err) {
  try {
    applyUndoFile(image, UndoDirection::forward, afterEachWrite);
    return 0;
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\n";
  }
  try {
    applyUndoFile(image, UndoDirection::back, afterEachWrite);
    err << "tarvex-image: " << image << " is as it was: nothing changed\n";
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\ntarvex-image: " << image
        << " may be half changed; 'tarvex-image undo " << image << "' puts back its bytes as they were\n";
  }
  return 1;
}
