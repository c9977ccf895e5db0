#include "image/EditSteps.h"

#include "image/EditOptions.h"
#include "image/batch/BatchReader.h"
#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"
#include "image/report/Report.h"
#include "image/undo/UndoApply.h"

bool refused(const ImageGuard& guard, Report& report) {
  if (guard.Refusal().empty()) return false;
  report.error(guard.Refusal());
  return true;
}

int runOnImage(const EditOptions& options, ImageGuard::Use use, Report& report,
               const std::function<int(const DosFolder& start, ImageGuard& guard)>& step) {
  const std::optional<DosFolder> start = DosFolder::parse(options.start);
  if (!start) return report.startNotWritten(options.start);
  ImageGuard guard(options.image, use, options.undoFile);
  if (refused(guard, report)) return 1;
  try {
    return step(*start, guard);
  } catch (const BatchFormatError& error) {
    return report.notOurBatchFile(options.batchFile, error.line, error.what());
  } catch (const std::runtime_error& error) {
    report.error(error.what());
    return 1;
  }
}

bool refusedUntilDiskCheck(FatVolume& volume, Report& report) {
  const std::string advice = volume.diskCheckAdvice();
  if (advice.empty()) return false;
  report.error(volume.ImageName() + ": " + advice + "; nothing was changed");
  return true;
}

std::istream& openBatchFile(const std::string& path, std::ifstream& input) {
  input.open(hostPath(path), std::ios::binary);
  if (!input) throw std::runtime_error("cannot read " + path);
  return input;
}

void printFailingLines(Report& report, const std::string& batchFile, const std::vector<FailingLine>& failures) {
  for (const FailingLine& failure : failures)
    report.failingLine(batchFile, failure.number, failure.text, failure.reason);
}

std::unique_ptr<VolumeChange> newUndoFile(ImageGuard& guard, const FatVolume& volume, const VolumePlace& place,
                                          const std::string& command, const AfterWrite& afterWrite) {
  const FatGeometry& geometry = volume.Geometry();
  const std::uint32_t sectorBytes = VolumeSink::diskSectorBytes(place.offset, geometry.bytesPerSector);
  // The FAT in use: with mirroring off the others may be stale.
  const std::uint64_t fatStart =
      std::uint64_t{geometry.FatSector(geometry.mirrored ? 0 : geometry.activeFat)} * geometry.bytesPerSector;
  const std::uint64_t fatBytes = std::uint64_t{geometry.fatSectors} * geometry.bytesPerSector;
  return std::make_unique<VolumeChange>(
      *guard.Image(), guard.Undo(),
      UndoFileSettings{.sectorBytes = sectorBytes,
                       .fingerprinted = {.fatFirstSector = (place.offset + fatStart) / sectorBytes,
                                         .fatSectors = fatBytes / sectorBytes},
                       .command = command,
                       .afterWrite = afterWrite},
      place.offset, geometry.VolumeBytes(), geometry.bytesPerSector);
}

int applyChange(const std::string& image, ImageGuard& guard, const AfterWrite& afterEachWrite, Report& report) {
  try {
    applyUndoFile(guard.Undo(), *guard.Image(), UndoDirection::forward, afterEachWrite);
    return 0;
  } catch (const ImageError& error) {
    report.error(error.what());
  }
  // Only what the forward pass wrote differs from the saved bytes, and only that is written back.
  try {
    applyUndoFile(guard.Undo(), *guard.Image(), UndoDirection::back, afterEachWrite);
    report.error(image + " is as it was: nothing changed");
  } catch (const ImageError& error) {
    report.error(std::string(error.what()) + "\n" + image + " may be half changed; 'tarvex-image undo " + image +
                 "' puts back its bytes as they were");
  }
  return 1;
}
