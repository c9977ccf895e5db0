#include "image/EditSteps.h"

#include "image/BatchScript.h"
#include "image/EditCommands.h"
#include "image/HostSystem.h"
#include "image/ImageError.h"
#include "image/Terminal.h"

bool refused(const ImageGuard& guard, std::ostream& err) {
  if (guard.Refusal().empty()) return false;
  err << "tarvex-image: " << guard.Refusal() << "\n";
  return true;
}

int runOnImage(const EditOptions& options, ImageGuard::Use use, std::ostream& err,
               const std::function<int(const DosFolder& start)>& step) {
  const std::optional<DosFolder> start = DosFolder::parse(options.start);
  if (!start) {
    err << "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \"" << options.start << "\"\n";
    return 2;
  }
  const ImageGuard guard(options.image, use);
  if (refused(guard, err)) return 1;
  try {
    return step(*start);
  } catch (const BatchFormatError& error) {
    err << "tarvex-image: " << options.batchFile;
    if (error.line > 0) err << " line " << error.line;
    err << " is not a restoration batch file this program writes: " << error.what() << "\n";
    return 2;
  } catch (const std::runtime_error& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  }
}

bool refusedUntilDiskCheck(FatVolume& volume, std::ostream& err) {
  const std::string advice = volume.diskCheckAdvice();
  if (advice.empty()) return false;
  err << "tarvex-image: " << volume.ImageName() << ": " << advice << "; nothing was changed\n";
  return true;
}

std::istream& openBatchFile(const std::string& path, std::ifstream& input) {
  input.open(hostPath(path), std::ios::binary);
  if (!input) throw std::runtime_error("cannot read " + path);
  return input;
}

void printFailingLines(std::ostream& out, const std::string& batchFile, const std::vector<FailingLine>& failures) {
  for (const FailingLine& failure : failures) {
    out << batchFile << ":" << failure.number << ": " << shownName(failure.text) << "\n    " << failure.reason << "\n";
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
