#include "image/EditSteps.h"

#include <sstream>

#include "image/EditCommands.h"
#include "image/batch/BatchScript.h"
#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"
#include "image/report/ShownName.h"
#include "image/undo/UndoApply.h"

bool refused(const ImageGuard& guard, std::ostream& err) {
  if (guard.Refusal().empty()) return false;
  std::istringstream lines(guard.Refusal());
  for (std::string line; std::getline(lines, line);) err << "tarvex-image: " << line << "\n";
  return true;
}

int runOnImage(const EditOptions& options, ImageGuard::Use use, std::ostream& err,
               const std::function<int(const DosFolder& start, ImageGuard& guard)>& step) {
  const std::optional<DosFolder> start = DosFolder::parse(options.start);
  if (!start) {
    err << "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \"" << options.start
        << "\"\n";
    return 2;
  }
  ImageGuard guard(options.image, use, options.undoFile);
  if (refused(guard, err)) return 1;
  try {
    return step(*start, guard);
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

std::unique_ptr<UndoFileWriter> newUndoFile(ImageGuard& guard, const FatVolume& volume, const std::string& command,
                                            const AfterWrite& afterWrite) {
  const FatGeometry& geometry = volume.Geometry();
  return std::make_unique<UndoFileWriter>(
      *guard.Image(), guard.Undo(),
      UndoFileSettings{
          .sectorBytes = geometry.bytesPerSector,
          // The FAT in use: with mirroring off the others may be stale.
          .fingerprinted = {.fatFirstSector = geometry.FatSector(geometry.mirrored ? 0 : geometry.activeFat),
                            .fatSectors = geometry.fatSectors},
          .command = command,
          .afterWrite = afterWrite});
}

int applyChange(const std::string& image, ImageGuard& guard, const AfterWrite& afterEachWrite, std::ostream& err) {
  try {
    applyUndoFile(guard.Undo(), *guard.Image(), UndoDirection::forward, afterEachWrite);
    return 0;
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\n";
  }
  // Only what the forward pass wrote differs from the saved bytes, and only that is written back.
  try {
    applyUndoFile(guard.Undo(), *guard.Image(), UndoDirection::back, afterEachWrite);
    err << "tarvex-image: " << image << " is as it was: nothing changed\n";
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\ntarvex-image: " << image
        << " may be half changed; 'tarvex-image undo " << image << "' puts back its bytes as they were\n";
  }
  return 1;
}
