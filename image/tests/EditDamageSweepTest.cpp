#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "image/RestoreCommand.h"
#include "image/StripCommand.h"
#include "image/fat/FatGeometry.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

// A sector an undo file plans to write: its bytes before and after.
struct PlannedSector {
  std::uint64_t number = 0;
  std::string before;
  std::string after;
};

std::uint64_t littleEndian(const std::string& bytes, std::size_t& at, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i > 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
  at += size;
  return value;
}

// The pieces of a file from offset on that are not holes: what was written
// there, by offset.
std::vector<std::pair<std::size_t, std::string>> writtenPast(const std::filesystem::path& path, std::size_t offset) {
  std::vector<std::pair<std::size_t, std::string>> pieces;
  const int file = open(path.c_str(), O_RDONLY);
  if (file < 0) return pieces;
  for (off_t from = static_cast<off_t>(offset);;) {
    const off_t data = lseek(file, from, SEEK_DATA);
    if (data < 0) break;
    const off_t hole = lseek(file, data, SEEK_HOLE);
    std::string bytes(static_cast<std::size_t>(hole - data), '\0');
    if (pread(file, bytes.data(), bytes.size(), data) != static_cast<ssize_t>(bytes.size())) break;
    pieces.emplace_back(static_cast<std::size_t>(data), std::move(bytes));
    from = hole;
  }
  close(file);
  return pieces;
}

// The sectors of an undo file, read by its documented layout.
std::vector<PlannedSector> plannedSectors(const std::string& undo) {
  std::size_t at = 16 + 4;
  const std::size_t sectorBytes = littleEndian(undo, at, 4);
  at += littleEndian(undo, at, 4);
  at += 1 + 8 + 8 + 8 + 8 + 8;  // the disk: kind, device, inode, size, where its FAT is
  std::vector<PlannedSector> sectors;
  for (char mark = undo.at(at++); mark == 'S' || mark == 'P'; mark = undo.at(at++)) {
    if (mark == 'P') {
      at += littleEndian(undo, at, 4);
      continue;
    }
    const std::uint64_t first = littleEndian(undo, at, 8);
    const std::size_t count = littleEndian(undo, at, 4);
    at += 1;  // flags
    for (std::size_t i = 0; i < count; ++i) {
      sectors.push_back({first + i, undo.substr(at + i * sectorBytes, sectorBytes),
                         undo.substr(at + (count + i) * sectorBytes, sectorBytes)});
    }
    at += 2 * count * sectorBytes;
  }
  return sectors;
}

// Every damage of the scan sweep's kinds, run through strip (over the tree
// with its long names) and restore (over the tree stripped): each must end
// with a clear error and the image as it was, or change exactly the sectors
// its undo file planned, from the bytes it saved to the bytes it planned,
// and nothing else; never crash, hang or leave an undo file behind.
class EditDamageSweep : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    FatImage image(scratch.Path() / "intact.img", GetParam());
    buildWorkTree(image);
    ASSERT_EQ(tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch}).status, 0);
    const std::string full = imageBytes(image.Path());
    geometry = geometryOf(full);
    // Past its last sector in use an image holds only zeros: the sweep keeps
    // the bytes up to there, and the rest of the image is a hole, which
    // stays one unless a command writes there.
    const std::size_t sector = geometry.bytesPerSector;
    imageSize = full.size();
    withLongNames = full.substr(0, (full.find_last_not_of('\0') / sector + 1 + geometry.sectorsPerCluster) * sector);
    writeImage(withLongNames);
    ASSERT_EQ(edit(runStrip), 0);
    stripped = imageBytes(damaged).substr(0, withLongNames.size());
  }

  // The image: these bytes, then zeros to its full size.
  void writeImage(const std::string& bytes) {
    makeImage(damaged, bytes);
    std::filesystem::resize_file(damaged, bytes.size());
    std::filesystem::resize_file(damaged, imageSize);
  }

  int edit(int (*command)(const EditOptions&, std::ostream&, std::ostream&)) {
    std::ostringstream out;
    std::ostringstream err;
    planned.clear();
    const std::string undoFile = damaged.string() + ".tarvex-undo";
    const int status = command({.batchFile = batch,
                                .image = damaged.string(),
                                .start = "C:\\Work",
                                .afterEachWrite =
                                    [&] {
                                      if (planned.empty() && std::filesystem::exists(undoFile))
                                        planned = imageBytes(undoFile);
                                    }},
                               out, err);
    lastOutput = out.str();
    lastError = err.str();
    return status;
  }

  // Empty when the command ended as it should over these bytes (and zeros
  // after them); else what went wrong.
  std::string outcomeProblem(const std::string& before, int status) {
    if (std::filesystem::file_size(damaged) != imageSize) return "the image changed its size";
    // Read into the same string each time: thousands of fresh 1 MB strings
    // cost more than the runs they check. Past before, only the pieces written.
    after.assign(before.size(), '\0');
    std::ifstream(damaged, std::ios::binary).read(after.data(), static_cast<std::streamsize>(after.size()));
    for (const auto& [offset, bytes] : writtenPast(damaged, before.size())) {
      if (after.size() < offset) after.resize(offset, '\0');
      after.replace(offset, std::string::npos, bytes);
    }
    if (std::filesystem::exists(damaged.string() + ".tarvex-undo")) return "undo file left";
    if (status != 0 && status != 1 && !(status == 2 && notAVolumeItTakes(lastError)))
      return "status " + std::to_string(status) + ": " + lastError;
    // Failing lines go to the output, errors to the error output.
    if (status == 1 && lastOutput.empty() && !lastError.starts_with("tarvex-image: "))
      return "unclear error: " + lastError;
    const std::size_t sectorBytes = geometry.bytesPerSector;
    const std::string zeros(sectorBytes, '\0');
    const auto sectorOf = [&](const std::string& image, std::size_t at) {
      return at < image.size() ? std::string_view(image).substr(at, sectorBytes) : std::string_view(zeros);
    };
    std::set<std::uint64_t> plannedNumbers;
    for (const PlannedSector& sector : planned.empty() ? std::vector<PlannedSector>{} : plannedSectors(planned)) {
      const std::size_t at = sector.number * sectorBytes;
      // Of the reserved sectors only the FAT32 information sector may change.
      const bool reserved = at < geometry.firstFatSector * sectorBytes;
      if (reserved && sector.before.compare(0, 4, "RRaA") != 0) return "planned the boot sector or a reserved one";
      if (sectorOf(before, at) != sector.before) return "saved bytes that were not there";
      if (sectorOf(after, at) != sector.after) return "did not write what it planned";
      plannedNumbers.insert(sector.number);
    }
    for (std::size_t at = 0; at < after.size(); at += sectorBytes) {
      if (plannedNumbers.contains(at / sectorBytes) || sectorOf(after, at) == sectorOf(before, at)) continue;
      return status == 0 ? "wrote outside its plan" : "failed and changed the image";
    }
    return {};
  }

  void sweepBytes(std::string start, int (*command)(const EditOptions&, std::ostream&, std::ostream&), std::size_t from,
                  std::size_t count, std::vector<std::string>& problems) {
    for (std::size_t at = from; at < from + count && at < start.size(); ++at) {
      const char intact = start[at];
      for (const char value : {'\x00', '\xFF'}) {
        if (intact == value) continue;
        start[at] = value;
        writeImage(start);
        const int status = edit(command);
        if (const std::string problem = outcomeProblem(start, status); !problem.empty()) {
          problems.push_back("byte " + std::to_string(at) + " := " + std::to_string(value & 0xFF) + ": " + problem);
        }
      }
      start[at] = intact;
    }
  }

  std::vector<std::string> sweep(const std::string& start,
                                 int (*command)(const EditOptions&, std::ostream&, std::ostream&)) {
    const std::size_t sector = geometry.bytesPerSector;
    const std::size_t rootSector =
        geometry.type == FatType::fat32
            ? geometry.firstDataSector + (geometry.rootCluster - 2) * geometry.sectorsPerCluster
            : geometry.rootFolderSector;
    std::vector<std::string> problems;
    sweepBytes(start, command, 0, sector, problems);
    sweepBytes(start, command, geometry.firstFatSector * sector, sector, problems);
    sweepBytes(start, command, rootSector * sector, sector, problems);
    return problems;
  }

  ScratchFolder scratch{memoryFolder()};
  std::filesystem::path damaged = scratch.Path() / "damaged.img";
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  std::size_t imageSize = 0;
  std::string withLongNames;  // the image up to its last sector in use, and a cluster more
  std::string stripped;
  FatGeometry geometry;
  std::string planned;  // the undo file, as the command left it before writing the image
  std::string lastOutput;
  std::string lastError;
  std::string after;  // the image after the last run
};

TEST_P(EditDamageSweep, StripOverEveryByteOfBootSectorFirstFatSectorAndRootFolder) {
  EXPECT_EQ(sweep(withLongNames, runStrip), std::vector<std::string>{});
}

TEST_P(EditDamageSweep, RestoreOverEveryByteOfBootSectorFirstFatSectorAndRootFolder) {
  EXPECT_EQ(sweep(stripped, runRestore), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Fat, EditDamageSweep, testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
