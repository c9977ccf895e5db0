#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "image/RestoreCommand.h"
#include "image/StripCommand.h"
#include "image/UndoCommand.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ToolRun.h"

namespace {

using Command = EditCommand;

// Stopped right after the command's write number stopAfter.
int runStoppedAfter(int stopAfter, const Command& command) {
  return runStoppedWhen([stopAfter](int writes) { return writes == stopAfter; }, command);
}

// A tree with a folder of 40 long names, and the same tree with short names
// only: restoring into that one writes folders, every FAT copy and, on
// FAT32, the free-cluster count.
class Interruption : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    scratch = new ScratchFolder(memoryFolder());
    std::vector<TreeEntry> tree;
    for (const TreeEntry& entry : richTree()) {
      if (entry.path.starts_with("/Work/Many/") && entry.path > "/Work/Many/040") continue;
      tree.push_back(entry);
    }
    for (const int bits : {12, 32}) {
      FatImage original(scratch->Path() / ("original" + std::to_string(bits) + ".img"), bits);
      buildTree(original, tree);
      FatImage copy(scratch->Path() / ("copy" + std::to_string(bits) + ".img"), bits);
      buildShortNameCopy(copy, original, tree);
      const std::string batch = (scratch->Path() / ("batch" + std::to_string(bits) + ".bat")).string();
      ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);
    }
  }
  static void TearDownTestSuite() { delete scratch; }

  std::filesystem::path imageOf(const std::string& kind) const {
    return scratch->Path() / (kind + std::to_string(GetParam()) + ".img");
  }

  Command edit(int (*command)(const EditOptions&, std::ostream&, std::ostream&)) const {
    return [this, command](const AfterWrite& afterWrite) {
      std::ostringstream ignored;
      return command({.batchFile = (scratch->Path() / ("batch" + std::to_string(GetParam()) + ".bat")).string(),
                      .image = image.string(),
                      .start = "C:\\Work",
                      .afterEachWrite = afterWrite},
                     ignored, ignored);
    };
  }

  Command undo() const {
    return [this](const AfterWrite& afterWrite) {
      std::ostringstream ignored;
      return runUndo({.image = image.string(), .afterEachWrite = afterWrite}, ignored, ignored);
    };
  }

  void startFrom(const std::string& bytes) const {
    std::filesystem::remove(image.string() + ".tarvex-undo");
    std::filesystem::remove(image.string() + ".tarvex-undo.partial");
    std::filesystem::remove_all(programStateFolder());
    makeImage(image, bytes);
  }

  // Stops command after each of its writes in turn, then runs undo: the
  // image is as before, or as the whole command leaves it once it has
  // removed its undo file.
  void stopAfterEachWrite(const std::string& before, const Command& command) {
    startFrom(before);
    int writes = 0;
    int finishedAt = 0;  // the write after which the undo file is gone, the change made
    const std::string undoFile = image.string() + ".tarvex-undo";
    ASSERT_EQ(command([&] {
                ++writes;
                if (std::filesystem::exists(undoFile)) finishedAt = writes + 1;
              }),
              0);
    const std::string after = imageBytes(image);
    ASSERT_NE(after, before);
    ASSERT_GT(writes, 4);
    for (int stop = 1; stop <= writes; ++stop) {
      startFrom(before);
      ASSERT_EQ(runStoppedAfter(stop, command), stoppedStatus);
      if (std::filesystem::exists(image.string() + ".tarvex-undo")) {
        EXPECT_EQ(tarvexImage({"check", "NONE.BAT", image.string(), "C:\\Work"}).status, 1);
        EXPECT_EQ(tarvexImage({"undo", image.string()}).status, 0) << "stopped after write " << stop;
      }
      EXPECT_TRUE(imageBytes(image) == (stop >= finishedAt ? after : before)) << "stopped after write " << stop;
      EXPECT_EQ(tarvexImage({"undo", image.string()}).out, image.string() + " has no unfinished change to undo.\n");
      // Nothing stays of the change: no unfinished undo file, no note.
      EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{}) << "stopped after write " << stop;
      EXPECT_FALSE(std::filesystem::exists(image.string() + ".tarvex-undo.partial")) << "stopped after write " << stop;
    }
  }

  static ScratchFolder* scratch;
  std::filesystem::path image = scratch->Path() / "work.img";
};

ScratchFolder* Interruption::scratch = nullptr;

TEST_P(Interruption, OfRestoreThenUndoGivesTheImageBack) {
  stopAfterEachWrite(imageBytes(imageOf("copy")), edit(runRestore));
}

INSTANTIATE_TEST_SUITE_P(Fat, Interruption, testing::Values(12, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

// Strip writes folders only, and undo the bytes its undo file holds
// whatever the FAT type: a floppy shows them, at less cost.
class InterruptionOnAFloppy : public Interruption {};

TEST_P(InterruptionOnAFloppy, OfStripThenUndoGivesTheImageBack) {
  stopAfterEachWrite(imageBytes(imageOf("original")), edit(runStrip));
}

// An undo stopped on its way is carried on by the next one.
TEST_P(InterruptionOnAFloppy, OfUndoItselfThenUndoAgainGivesTheImageBack) {
  const std::string before = imageBytes(imageOf("copy"));
  startFrom(before);
  int writes = 0;
  ASSERT_EQ(edit(runRestore)([&] { ++writes; }), 0);
  const int halfWay = writes - 3;  // some of the image written, not yet flushed
  int undoWrites = 0;
  startFrom(before);
  ASSERT_EQ(runStoppedAfter(halfWay, edit(runRestore)), stoppedStatus);
  const std::string halfChanged = imageBytes(image);
  ASSERT_EQ(undo()([&] { ++undoWrites; }), 0);

  for (int stop = 1; stop <= undoWrites; ++stop) {
    startFrom(before);
    ASSERT_EQ(runStoppedAfter(halfWay, edit(runRestore)), stoppedStatus);
    ASSERT_TRUE(imageBytes(image) == halfChanged);
    ASSERT_EQ(runStoppedAfter(stop, undo()), stoppedStatus);
    EXPECT_EQ(undo()(nullptr), 0);
    EXPECT_TRUE(imageBytes(image) == before) << "undo stopped after write " << stop;
  }
}

INSTANTIATE_TEST_SUITE_P(Fat, InterruptionOnAFloppy, testing::Values(12),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

// A dynamic VHD of the FAT32 tree without its long names, whose free
// clusters begin in a block not yet allocated (a file of zeros before them,
// which qemu-img leaves out): restore grows the folder into it, allocating
// the block at the end of the file, and undo gives the file back with its
// length.
class InterruptionOfADynamicVhd : public Interruption {
 protected:
  static void SetUpTestSuite() {
    Interruption::SetUpTestSuite();
    const std::filesystem::path padded = scratch->Path() / "padded.img";
    const std::filesystem::path zeros = scratch->Path() / "PAD.BIN";
    makeImage(padded, imageBytes(scratch->Path() / "copy32.img"));
    makeImage(zeros, std::string(6 << 20, '\0'));
    runTool({"mcopy", "-i", padded.string(), zeros.string(), "::/PAD.BIN"});
    runTool({"qemu-img", "convert", "-O", "vpc", "-o", "subformat=dynamic", padded.string(),
             (scratch->Path() / "vhd32.img").string()});
  }
};

TEST_P(InterruptionOfADynamicVhd, OfRestoreThenUndoGivesTheFileBackWithItsLength) {
  const std::string before = imageBytes(imageOf("vhd"));
  startFrom(before);
  ASSERT_EQ(edit(runRestore)(nullptr), 0);
  const std::string after = imageBytes(image);
  EXPECT_GT(after.size(), before.size());  // a block allocated
  // qemu-img finds the disk inside as restore leaves the raw image.
  const std::filesystem::path raw = scratch->Path() / "restored.img";
  runTool({"qemu-img", "convert", "-O", "raw", image.string(), raw.string()});
  const std::filesystem::path copy = scratch->Path() / "copy.img";
  makeImage(copy, imageBytes(raw));
  runTool({"fsck.fat", "-n", copy.string()});
  // The same names, some entries moved within the folder as Windows moves them.
  auto restored = mtoolsListing(copy, "/Work/Many");
  auto original = mtoolsListing(imageOf("original"), "/Work/Many");
  std::sort(restored.begin(), restored.end());
  std::sort(original.begin(), original.end());
  EXPECT_EQ(restored, original);

  stopAfterEachWrite(before, edit(runRestore));
}

INSTANTIATE_TEST_SUITE_P(Fat, InterruptionOfADynamicVhd, testing::Values(32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
