#include <gtest/gtest.h>

#include <fstream>

#include "image/fat/FatGeometry.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

// Every damage of one kind, run through scan: each must end in a clear
// error (status 1, or 2 for a volume this program does not take; one line
// naming the image) or in a batch file this
// program can read back (status 1 when damage or names were left out, each
// said on a line); never a crash, a hang or a partial file. What holds of
// every scan's output is checked by tarvexImage.
class DamageSweep : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    FatImage image(scratch.Path() / "intact.img", GetParam());
    buildWorkTree(image);
    const std::string full = imageBytes(image.Path());
    geometry = geometryOf(full);
    // Past its last sector in use an image holds only zeros: the sweep cuts
    // the image only up to there.
    const std::size_t sector = geometry.bytesPerSector;
    used = (full.find_last_not_of('\0') / sector + 1 + geometry.sectorsPerCluster) * sector;
    intact = full;
    std::ofstream(damaged, std::ios::binary) << intact;
    const ToolRun whole = scan();
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::filesystem::remove(output);
  }

  ToolRun scan() { return tarvexImage({"scan", damaged.string(), "C:\\Work", "-o", output.string()}); }

  // Empty when the run ended as it should; else what went wrong.
  std::string outcomeProblem(const ToolRun& run) {
    std::string problem;
    const bool written = run.out.starts_with("Wrote ");
    const bool clear = run.err.empty() || (run.err.starts_with("tarvex-image: ") && run.err.ends_with("\n"));
    if (run.status != 0 && run.status != 1 && !(run.status == 2 && notAVolumeItTakes(run.err))) {
      problem = "status " + std::to_string(run.status) + ": " + run.err;
    } else if (!clear) {
      problem = "unclear error: " + run.err;
    } else if (run.status == 0 && (!written || !run.err.empty())) {
      problem = "success without a batch file, or with a message";
    } else if (!written && std::filesystem::exists(output)) {
      problem = "batch file left after an error";
    } else if (!written && (!run.err.starts_with("tarvex-image: " + damaged.string() + ": ") ||
                            run.err.find('\n') != run.err.size() - 1)) {
      problem = "unclear error: " + run.err;
    }
    std::filesystem::remove(output);
    return problem;
  }

  void sweepBytes(std::size_t from, std::size_t count, std::vector<std::string>& problems) {
    std::fstream file(damaged, std::ios::binary | std::ios::in | std::ios::out);
    for (std::size_t at = from; at < from + count && at < used; ++at) {
      for (const char value : {'\x00', '\xFF'}) {
        if (intact[at] == value) continue;
        file.seekp(static_cast<std::streamoff>(at)).put(value).flush();
        if (const std::string problem = outcomeProblem(scan()); !problem.empty()) {
          problems.push_back("byte " + std::to_string(at) + " := " + std::to_string(value & 0xFF) + ": " + problem);
        }
        file.seekp(static_cast<std::streamoff>(at)).put(intact[at]).flush();
      }
    }
  }

  ScratchFolder scratch;
  std::filesystem::path damaged = scratch.Path() / "damaged.img";
  std::filesystem::path output = scratch.Path() / "out.bat";
  std::string intact;
  std::size_t used = 0;  // bytes up to the last sector in use, and a cluster more
  FatGeometry geometry;
};

TEST_P(DamageSweep, EveryByteOfBootSectorFirstFatSectorAndRootFolder) {
  const std::size_t sector = geometry.bytesPerSector;
  const std::size_t rootSector =
      geometry.type == FatType::fat32
          ? geometry.firstDataSector + (geometry.rootCluster - 2) * geometry.sectorsPerCluster
          : geometry.rootFolderSector;
  std::vector<std::string> problems;
  sweepBytes(0, sector, problems);
  sweepBytes(geometry.firstFatSector * sector, sector, problems);
  sweepBytes(rootSector * sector, sector, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// An image shorter than the volume its boot sector describes is refused
// before anything is sized from it, wherever it ends.
TEST_P(DamageSweep, EveryTruncationAtASectorBoundary) {
  std::vector<std::string> problems;
  for (std::size_t size = used; size > 0;) {
    size -= geometry.bytesPerSector;
    std::filesystem::resize_file(damaged, size);
    if (const std::string problem = outcomeProblem(scan()); !problem.empty()) {
      problems.push_back("cut at " + std::to_string(size) + ": " + problem);
    }
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Fat, DamageSweep, testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
