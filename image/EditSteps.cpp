#include "image/EditSteps.h"

#include <algorithm>

#include "engine/NoDepend.h"
#include "image/EditOptions.h"
#include "image/batch/BatchReader.h"
#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"
#include "image/io/ImageFile.h"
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
    return report.ended(error);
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

namespace {

// Where the FAT in use lies in the file: for a dynamic VHD the part in its first block, if that is allocated.
DiskFingerprintPlace fatPlace(const FatGeometry& geometry, VirtualDisk& disk, std::uint64_t volumeOffset,
                              std::uint32_t sectorBytes) {
  // With mirroring off the others may be stale.
  const std::uint64_t at =
      volumeOffset +
      std::uint64_t{geometry.FatSector(geometry.mirrored ? 0 : geometry.activeFat)} * geometry.bytesPerSector;
  std::uint64_t bytes = std::uint64_t{geometry.fatSectors} * geometry.bytesPerSector;
  if (disk.Kind() != VirtualDisk::Format::dynamicVhd) return {at / sectorBytes, bytes / sectorBytes};
  const VirtualDisk::Dynamic& layout = disk.DynamicLayout();
  const std::uint64_t block = at / layout.blockBytes;
  if (layout.table[block] == VirtualDisk::unallocated) return {};
  bytes = std::min<std::uint64_t>(bytes, layout.blockBytes - at % layout.blockBytes);
  return {(std::uint64_t{layout.table[block]} * 512 + layout.bitmapBytes + at % layout.blockBytes) / sectorBytes,
          bytes / sectorBytes};
}

}  // namespace

VolumeChange::VolumeChange(ImageGuard& guard, const std::string& image, const FatVolume& volume,
                           const VolumePlace& place, const std::string& command, const AfterWrite& afterWrite)
    : disk(std::make_unique<VirtualDisk>(std::make_unique<ImageFile>(image))) {
  const FatGeometry& geometry = volume.Geometry();
  const bool dynamic = disk->Kind() == VirtualDisk::Format::dynamicVhd;
  const std::uint32_t sectorBytes = dynamic ? 512 : VolumeSink::diskSectorBytes(place.offset, geometry.bytesPerSector);
  file = std::make_unique<UndoFileWriter>(
      *guard.Image(), guard.Undo(),
      UndoFileSettings{.sectorBytes = sectorBytes,
                       .fingerprinted = fatPlace(geometry, *disk, place.offset, sectorBytes),
                       .command = command,
                       .afterWrite = afterWrite});
  SectorSink* into = file.get();
  if (dynamic) {
    blocks = std::make_unique<DynamicVhdSink>(*file, *disk, guard.Image()->Size(),
                                              [this](std::uint64_t size) { file->growTo(size); });
    into = blocks.get();
  }
  sectors =
      std::make_unique<VolumeSink>(*into, place.offset, geometry.VolumeBytes(), geometry.bytesPerSector, sectorBytes);
}

std::uint64_t VolumeChange::SectorsChanged() {
  if (blocks) blocks->finish();
  return file->SectorsChanged();
}

void VolumeChange::commit() {
  if (blocks) blocks->finish();
  file->commit();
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

void showProgress(BatchRun& run, ProgressLine& line, const std::string& done) {
  if (!line.Showing()) return;
  run.OnFolderEntered = [&line, done](const BatchRun& sender, const std::string& folderPath) {
    line.show(formatThousands(sender.NamesRestored()), done, folderPath);
  };
}
