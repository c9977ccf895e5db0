#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "image/EditOptions.h"
#include "image/batch/BatchRun.h"
#include "image/disk/DynamicVhdSink.h"
#include "image/disk/VirtualDisk.h"
#include "image/disk/VolumeSink.h"
#include "image/fat/EditableFolder.h"
#include "image/fat/FatVolume.h"
#include "image/io/SectorSink.h"
#include "image/report/ProgressLine.h"
#include "image/report/Report.h"
#include "image/tree/DosFolder.h"
#include "image/undo/ImageGuard.h"
#include "image/undo/UndoFile.h"

// Steps the commands that change an image share.

// True after saying why the guard keeps the command off the image.
bool refused(const ImageGuard& guard, Report& report);

// Runs step, for a command on options.image that uses it so, with START
// as the DOS machine writes it. Returns 2 when START is not written so, 1
// when the guard refuses the image; turns what step throws into a message
// and an exit status: 2 for a batch file this program does not write, 1
// for a damaged image or a file that cannot be read.
int runOnImage(const EditOptions& options, ImageGuard::Use use, Report& report,
               const std::function<int(const DosFolder& start, ImageGuard& guard)>& step);

// True after saying that the volume must be checked before strip or
// restore may change it: it is marked as not shut down cleanly or as having
// had a disk error.
bool refusedUntilDiskCheck(FatVolume& volume, Report& report);

// Opens the batch file into input, as check does; throws std::runtime_error
// when it cannot be read.
std::istream& openBatchFile(const std::string& path, std::ifstream& input);

void printFailingLines(Report& report, const std::string& batchFile, const std::vector<FailingLine>& failures);

// The undo file of a change of the volume at place of the image the guard
// holds, planned by command ("strip"): the volume's sectors go into it as
// the sectors of the file the volume lies in (through a dynamic VHD's
// blocks, allocated as the change needs them).
class VolumeChange {
 public:
  VolumeChange(ImageGuard& guard, const std::string& image, const FatVolume& volume, const VolumePlace& place,
               const std::string& command, const AfterWrite& afterWrite);

  SectorSink& Sectors() { return *sectors; }
  // Once the volume's sectors are all given: with what the container's own
  // structures then need.
  std::uint64_t SectorsChanged();
  void commit();

 private:
  std::unique_ptr<VirtualDisk> disk;
  std::unique_ptr<UndoFileWriter> file;
  std::unique_ptr<DynamicVhdSink> blocks;  // a dynamic VHD's
  std::unique_ptr<VolumeSink> sectors;
};

// Writes the change that the image's undo file holds into the image. When
// that fails, puts back what it wrote; returns 0 when the change is made.
int applyChange(const std::string& image, ImageGuard& guard, const AfterWrite& afterEachWrite, Report& report);

enum class Completeness {
  noStart,       // START is not in the image (said)
  whole,         // the batch file gives back everything
  incomplete,    // it does not (the lines and entries listed)
  noLongNames,   // it does not, and the tree holds no long name: nothing is said
};

// How a run of check --complete goes: onRead is told of each folder the
// lines go into, as strip leaves it; the folders of the tree outside
// options' --depth and --exclude are not looked at.
struct CompletenessRun {
  std::function<void(const EditableFolder& folder)> onRead;
  bool quietWithoutLongNames = false;  // Completeness::noLongNames instead of the list
};

// Runs the batch file over the tree from start as strip would leave it and
// says what it would not give back, as check --complete does. Throws
// BatchFormatError and ImageError.
Completeness reportCompleteness(const EditOptions& options, const DosFolder& start, Report& report,
                                const CompletenessRun& how = {});

// Keeps line up to date with where run is and the long names it has given
// back so far ("done": what is done with them, "checked").
void showProgress(BatchRun& run, ProgressLine& line, const std::string& done);

// Counts the sectors a change would write, for a dry run.
class SectorCount final : public SectorSink {
 public:
  explicit SectorCount(std::uint32_t sectorBytes) : sectorBytes(sectorBytes) {}
  void write(std::uint64_t, std::span<const std::uint8_t> bytes) override { sectors += bytes.size() / sectorBytes; }
  std::uint64_t Sectors() const { return sectors; }

 private:
  std::uint32_t sectorBytes;
  std::uint64_t sectors = 0;
};
