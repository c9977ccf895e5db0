#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// Long-name slots a DOS tool leaves without their entry: named by scan and
// check, never given to the entry now under them.

namespace {

using Bytes = std::string;

// The worked example's tree on a floppy, as DOS's own commands change it:
// they know nothing of the slots before an entry.
class DosChanges : public testing::Test {
 protected:
  DosChanges() {
    buildWorkTree(image);
    EXPECT_EQ(tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  }

  // DEL: the short entry marked deleted, its slots left.
  void del(const std::string& storedName) { change(storedName, [](Bytes& b, std::size_t at) { b[at] = '\xE5'; }); }
  // REN: the short entry's 11 bytes rewritten where it stands.
  void ren(const std::string& storedName, const std::string& newStoredName) {
    change(storedName, [&](Bytes& b, std::size_t at) { b.replace(at, newStoredName.size(), newStoredName); });
  }

  // A scan of the image as the DOS commands left it, in place of the backup of the one before.
  ToolRun scan() { return tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch, "--force"}); }
  ToolRun run(const std::string& command, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {command, batch, image.Path().string(), "C:\\Work"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return tarvexImage(arguments);
  }
  std::string said(const std::string& line) const { return "tarvex-image: " + image.Path().string() + ": " + line + "\n"; }

  ScratchFolder scratch;
  FatImage image{scratch.Path() / "disk.img", 12};
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();

 private:
  void change(const std::string& storedName, const std::function<void(Bytes&, std::size_t)>& edit) {
    Bytes bytes = imageBytes(image.Path());
    const std::size_t at = bytes.find(storedName);
    ASSERT_NE(at, Bytes::npos);
    edit(bytes, at);
    makeImage(image.Path(), bytes);
  }
};

TEST_F(DosChanges, ScanAndCheckNameTheSlotsDelAndRenLeaveAndGiveTheirNamesToNoEntry) {
  del("PROJEC~1TXT");
  ren("README  TXT", "NOTES   TXT");
  const std::string damage =
      said("folder \\Work: the long-name slots of \"Project notes.txt\" that give no entry its name: no short entry "
           "follows it") +
      said("folder \\Work: the long-name slots of \"Readme.txt\" that give no entry its name: its checksum does not "
           "match NOTES.TXT, the entry after it");

  const ToolRun check = run("check");
  const ToolRun scanned = scan();

  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.err.find(damage), std::string::npos) << check.err;
  EXPECT_EQ(scanned.status, 1);
  EXPECT_EQ(scanned.err, damage);
  EXPECT_TRUE(scanned.out.starts_with("Wrote " + batch + ": 3 long filename(s)")) << scanned.out;
  const std::string written = fileBytes(batch);
  EXPECT_EQ(written.find("Readme.txt"), std::string::npos);
  EXPECT_EQ(written.find("Project notes.txt"), std::string::npos);
  EXPECT_EQ(written.find("NOTES.TXT"), std::string::npos);
}

// A sort as DOS 6's tools made it tears each run apart: what is left is
// named, with the entry it was made for when one alone can be.
TEST_F(DosChanges, ABrokenRunIsNamedWithTheEntryItWasMadeFor) {
  Bytes bytes = imageBytes(image.Path());
  const std::size_t project = bytes.find("PROJEC~1TXT");
  // The entry moved up between its two slots: it keeps its short name.
  std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(project - 32),
                   bytes.begin() + static_cast<std::ptrdiff_t>(project), bytes.begin() + static_cast<std::ptrdiff_t>(project));
  makeImage(image.Path(), bytes);

  const ToolRun scanned = scan();

  EXPECT_EQ(scanned.status, 1);
  EXPECT_EQ(scanned.err,
            said("folder \\Work: 1 of the long-name slots of \".txt\" (made for PROJEC~1.TXT) that give no entry "
                 "its name: its sequence is broken") +
                said("folder \\Work: 1 of the long-name slots of \"Project notes\" (made for PROJEC~1.TXT) that give "
                     "no entry its name: its sequence is broken"));
}

// strip and restore delete the orphaned runs in the folders they go into,
// and list them: fsck.fat finds nothing after either.
TEST_F(DosChanges, StripAndRestoreRemoveTheOrphansOfTheFoldersTheyGoInto) {
  del("PROJEC~1TXT");
  ren("README  TXT", "NOTES   TXT");
  ASSERT_NE(fsckProblems(image.Path()), "");
  const Bytes changed = imageBytes(image.Path());
  const std::string removed =
      "folder \\Work: removed the long-name slots of \"Project notes.txt\" that give no entry its name: no short "
      "entry follows it\n"
      "folder \\Work: removed the long-name slots of \"Readme.txt\" that give no entry its name: its checksum does "
      "not match NOTES.TXT, the entry after it\n";
  ASSERT_EQ(scan().status, 1);

  const ToolRun strip = run("strip");

  EXPECT_EQ(strip.status, 0) << strip.out << strip.err;
  EXPECT_NE(strip.out.find(removed + "Removed the long names of 3 entries in C:\\Work\\"), std::string::npos)
      << strip.out;
  EXPECT_EQ(fsckProblems(image.Path()), "");

  makeImage(image.Path(), changed);
  writeBatch(batch, {"echo Entering folder C:\\Work\\", "ren \"NOTES.TXT\" \"Notes.txt\"", "echo Leaving folder C:\\Work\\"},
             "1");
  const ToolRun restore = run("restore");

  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_TRUE(restore.out.starts_with(removed + "Restored 1 long filename(s) in C:\\Work\\: ")) << restore.out;
  EXPECT_EQ(fsckProblems(image.Path()), "");
  const auto listing = mtoolsListing(image.Path(), "/Work");
  EXPECT_NE(std::ranges::find(listing, std::pair<std::string, std::string>{"NOTES.TXT", "Notes.txt"}), listing.end());
}

// salvage gives a name only to the entry it is proven to belong to: not to
// the entry REN changed, nor to anything after DEL; it lists both.
TEST_F(DosChanges, SalvageGivesTheNamesOfDeletedAndRenamedEntriesToNoOne) {
  del("PROJEC~1TXT");
  ren("README  TXT", "NOTES   TXT");

  const ToolRun salvaged =
      tarvexImage({"salvage", image.Path().string(), "C:\\Work", "-o", batch + ".salvaged"});

  EXPECT_EQ(salvaged.status, 1);
  const std::string why = "no entry without a long name has its checksum and a short name Windows 95 could make from it";
  EXPECT_EQ(salvaged.err, said("folder \\Work: \"Project notes.txt\": " + why + "; not given back") +
                              said("folder \\Work: \"Readme.txt\": " + why + "; not given back"));
  const std::string written = fileBytes(batch + ".salvaged");
  EXPECT_EQ(written.find("Readme.txt"), std::string::npos);
  EXPECT_NE(written.find("Old reports"), std::string::npos);
}

// After strip a DOS program deleted a file: restore refuses every line,
// restore --partial carries out all but the failing ones, as a DOS box would.
TEST_F(DosChanges, RestorePartialCarriesOutEveryLineThatSucceeds) {
  ASSERT_EQ(run("strip").status, 0);
  del("PROJEC~1TXT");
  const Bytes changed = imageBytes(image.Path());

  const ToolRun refused = run("restore");
  const Bytes afterRefusal = imageBytes(image.Path());
  const ToolRun partial = run("restore", {"--partial"});

  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(afterRefusal == changed);
  EXPECT_EQ(partial.status, 1);
  EXPECT_EQ(partial.out, batch + ":15: attrib -H \"PROJEC~1.TXT\"\n    no PROJEC~1.TXT to change\n" + batch +
                             ":16: ren \"PROJEC~1.TXT\" \"LFN00000\"\n    no PROJEC~1.TXT to rename\n" + batch +
                             ":17: ren \"LFN00000\" \"Project notes.txt\"\n    no LFN00000 to rename\n" + batch +
                             ":18: attrib +H \"Project notes.txt\"\n    no Project notes.txt to change\n"
                             "Restored 4 of 5 long filename(s) in C:\\Work\\: 3 sectors written; 4 line(s) failed and "
                             "were left out.\n");
  EXPECT_EQ(fsckProblems(image.Path()), "");
  const auto listing = mtoolsListing(image.Path(), "/Work");
  EXPECT_NE(std::ranges::find(listing, std::pair<std::string, std::string>{"README.TXT", "Readme.txt"}), listing.end());
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{}) << "one change, its undo file gone";
}

}  // namespace
