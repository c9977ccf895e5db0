#include <gtest/gtest.h>

#include <functional>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// Long-name slots that readers read otherwise than Windows: reported, never
// dropped without a word; and slots that gave an entry no name go with it
// when it is renamed, so that none is left without its entry.

namespace {

using Bytes = std::string;

// The worked example's tree on a floppy; Readme.txt has one slot, right
// before README.TXT, and Project notes.txt two.
class SlotDamage : public testing::Test {
 protected:
  SlotDamage() {
    buildWorkTree(image);
    EXPECT_EQ(tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  }

  void damage(const std::function<void(Bytes& bytes, std::size_t shortEntry)>& change, const std::string& shortName) {
    Bytes bytes = imageBytes(image.Path());
    change(bytes, bytes.find(shortName));
    makeImage(image.Path(), bytes);
  }

  ToolRun run(const std::string& command, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {command, batch, image.Path().string(), "C:\\Work"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return tarvexImage(arguments);
  }

  ScratchFolder scratch;
  FatImage image{scratch.Path() / "disk.img", 12};
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
};

TEST_F(SlotDamage, AnOrdinalWithBitsBeyondItsSequenceIsReportedByScanAndCheckAndStopsStrip) {
  damage([](Bytes& b, std::size_t at) { b[at - 32] = 0x21; }, "PROJEC~1TXT");
  const Bytes damaged = imageBytes(image.Path());
  const std::string said = "tarvex-image: " + image.Path().string() +
                           ": folder \\Work: the long-name slots before PROJEC~1.TXT are damaged (slot ordinal 0x21 "
                           "has bits beyond its sequence number); it keeps its short name\n";

  const ToolRun complete = run("check", {"--complete"});
  const ToolRun strip = run("strip");
  const ToolRun scan = tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch, "--force"});

  const std::string listed =
      "C:\\Work\\PROJEC~1.TXT\n"
      "    its long-name slots are damaged (slot ordinal 0x21 has bits beyond its sequence "
      "number), so no long name of it is known; becomes Project notes.txt\n"
      "0 line(s) would fail; 1 of 7 entries in C:\\Work\\ would not get back their long names "
      "and attributes.\n";
  EXPECT_EQ(complete.status, 1);
  EXPECT_EQ(complete.out, listed);
  EXPECT_EQ(strip.status, 1);
  EXPECT_EQ(strip.out, listed);
  EXPECT_TRUE(imageBytes(image.Path()) == damaged);
  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err, said);
  EXPECT_EQ(fileBytes(batch).find("PROJEC~1.TXT"), std::string::npos);
  const ToolRun check = run("check");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, said);
}

// Slots Windows takes give the name back through a round trip, and the
// slots restore writes are sound ones.
class TakenSlots : public SlotDamage, public testing::WithParamInterface<std::function<void(Bytes&, std::size_t)>> {};

TEST_P(TakenSlots, GoThroughScanStripAndRestore) {
  damage(GetParam(), "README  TXT");
  ASSERT_EQ(tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  ASSERT_NE(fileBytes(batch).find("ren \"README.TXT\" \"Readme.txt\""), std::string::npos);

  ASSERT_EQ(run("strip").status, 0);
  const ToolRun restore = run("restore");

  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_EQ(fsckProblems(image.Path()), "");
  EXPECT_NE(treeSeenBy7z(image.Path(), "/Work").find("\nReadme.txt | folder - | size 0 | A\n"), std::string::npos);
  EXPECT_NE(treeSeenBySleuthkit(image.Path(), "/Work").find("\nr/r Readme.txt\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Slots, TakenSlots,
                         testing::Values([](Bytes& b, std::size_t at) { b[at - 32 + 26] = 7; },
                                         [](Bytes& b, std::size_t at) { b[at - 32 + 24] = b[at - 32 + 25] = '\xFF'; }));

// README.TXT renamed, whatever the slot right before it holds: it goes with
// the entry, and fsck.fat finds nothing wrong after; 7-Zip and sleuthkit
// read the new name.
struct SlotCase {
  const char* name;
  std::function<void(Bytes&, std::size_t)> damage;
};

class RenamedEntry : public SlotDamage, public testing::WithParamInterface<SlotCase> {};

TEST_P(RenamedEntry, TakesEverySlotRightBeforeItAlong) {
  damage(GetParam().damage, "README  TXT");
  writeBatch(
      batch,
      {"echo Entering folder C:\\Work\\", "ren \"README.TXT\" \"New notes.txt\"", "echo Leaving folder C:\\Work\\"},
      "1");

  const ToolRun restore = run("restore");

  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(fsckProblems(image.Path()), "");
  EXPECT_NE(treeSeenBy7z(image.Path(), "/Work").find("\nNew notes.txt | folder - | size 0 | A\n"), std::string::npos);
  EXPECT_NE(treeSeenBySleuthkit(image.Path(), "/Work").find("\nr/r New notes.txt\n"), std::string::npos);
}

// "Readme.txt" fills 10 of its slot's 13 characters: 0000 at 10 (offset 24), FFFF after.
INSTANTIATE_TEST_SUITE_P(
    Slots, RenamedEntry,
    testing::Values(SlotCase{"Sound", [](Bytes&, std::size_t) {}},
                    SlotCase{"OrdinalWithBitsBeyondItsSequence", [](Bytes& b, std::size_t at) { b[at - 32] = 0x61; }},
                    SlotCase{"CharactersAfterItsPadding",
                             [](Bytes& b, std::size_t at) {
                               b[at - 32 + 24] = b[at - 32 + 25] = '\xFF';
                               b[at - 32 + 28] = 'x';
                               b[at - 32 + 29] = 0;
                             }},
                    SlotCase{"ClusterFieldNotZero", [](Bytes& b, std::size_t at) { b[at - 32 + 26] = 7; }},
                    SlotCase{"ChecksumOfAnotherEntry", [](Bytes& b, std::size_t at) { b[at - 32 + 13] ^= 1; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
