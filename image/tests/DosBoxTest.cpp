#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// A real DOS that knows no long names (DOSBox, headless) changes the worked
// example's floppy with its own DEL, REN, MD and COPY; then the commands,
// judged by fsck.fat and mtools.

namespace {

using Listing = std::vector<std::pair<std::string, std::string>>;

class DosBox : public WorkTreeImage {
 protected:
  // Runs the commands in DOSBox in A:\WORK, the image mounted as drive A
  // (or, mounting a hard disk, in C:\WORK).
  void inDosBox(const std::vector<std::string>& commands, const std::string& mount = {}) {
    const bool floppy = mount.empty();
    std::vector<std::string> arguments = {"env",
                                          "SDL_VIDEODRIVER=dummy",
                                          "SDL_AUDIODRIVER=dummy",
                                          "HOME=" + scratch.Path().string(),
                                          "timeout",
                                          "120",
                                          "dosbox",
                                          "-c",
                                          floppy ? "imgmount a " + image + " -t floppy" : mount,
                                          "-c",
                                          floppy ? "a:" : "c:",
                                          "-c",
                                          "cd \\WORK"};
    for (const std::string& command : commands) arguments.insert(arguments.end(), {"-c", command});
    arguments.insert(arguments.end(), {"-c", "exit"});
    toolOutput(arguments);
  }
  ToolRun run(const std::string& command, const std::string& batchFile, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {command, batchFile, image, "C:\\Work"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return tarvexImage(arguments);
  }
  bool listed(const std::string& shortName, const std::string& longName) {
    const Listing listing = mtoolsListing(image, "/Work");
    return std::ranges::find(listing, std::pair{shortName, longName}) != listing.end();
  }

  std::string rescan = (scratch.Path() / "RESCAN.BAT").string();
};

TEST_F(DosBox, AfterDelRenMdAndCopyEveryCommandNamesTheDamageAndLeavesADiskFsckPasses) {
  inDosBox({"del README.TXT", "ren PROJEC~1.TXT NOTES.TXT", "md NEWDIR", "copy NOTES.TXT COPY.TXT"});
  ASSERT_TRUE(listed("NOTES.TXT", "")) << "DOSBox did not change the disk";
  ASSERT_NE(fsckProblems(image), "");
  const std::string changed = imageBytes(image);

  const ToolRun scan = tarvexImage({"scan", image, "C:\\Work", "-o", rescan});
  const ToolRun check = run("check", batch);
  const ToolRun salvage = tarvexImage({"salvage", image, "C:\\Work", "-o", rescan + ".salvaged"});

  EXPECT_EQ(scan.status, 1);
  EXPECT_NE(scan.err.find("the long-name slots of \"Readme.txt\" that give no entry its name"), std::string::npos)
      << scan.err;
  EXPECT_NE(scan.err.find("the long-name slots of \"Project notes.txt\" that give no entry its name"),
            std::string::npos)
      << scan.err;
  for (const std::string& written : {fileBytes(rescan), fileBytes(rescan + ".salvaged")}) {
    EXPECT_EQ(written.find("Readme.txt"), std::string::npos) << "a name given to the entry now under it";
    EXPECT_EQ(written.find("Project notes.txt"), std::string::npos) << "a name given to the entry now under it";
  }
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("no PROJEC~1.TXT to rename"), std::string::npos) << check.out;
  EXPECT_EQ(salvage.status, 1);
  EXPECT_TRUE(imageBytes(image) == changed);

  const ToolRun partial = run("restore", batch, {"--partial"});

  EXPECT_EQ(partial.status, 1) << partial.out << partial.err;
  EXPECT_NE(partial.out.find("removed the long-name slots of \"Project notes.txt\""), std::string::npos) << partial.out;
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_TRUE(listed("NOTES.TXT", ""));
  EXPECT_TRUE(listed("OLDREP~1", "Old reports"));

  makeImage(image, changed);
  const ToolRun strip = run("strip", rescan);

  EXPECT_EQ(strip.status, 0) << strip.out << strip.err;
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_TRUE(listed("OLDREP~1", ""));
  const ToolRun restore = run("restore", rescan);
  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_TRUE(listed("OLDREP~1", "Old reports"));
}

// Stripped, then changed by DOS: the backup puts back every name but the
// deleted file's, with --partial; salvage gives back those it can prove.
TEST_F(DosBox, AStrippedDiskChangedByDosGetsItsNamesBack) {
  ASSERT_EQ(run("strip", batch).status, 0);
  inDosBox({"del README.TXT", "copy LFNRENEW.BAT NEW.TXT"});
  ASSERT_TRUE(listed("NEW.TXT", "")) << "DOSBox did not change the disk";
  const std::string changed = imageBytes(image);

  const ToolRun refused = run("restore", batch);
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(imageBytes(image) == changed);
  const ToolRun partial = run("restore", batch, {"--partial"});

  EXPECT_EQ(partial.status, 1);
  EXPECT_NE(partial.out.find("1 line(s) failed and were left out."), std::string::npos) << partial.out;
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_TRUE(listed("PROJEC~1.TXT", "Project notes.txt"));

  // COPY put NEW.TXT over the first deleted slot of Project notes.txt, whose
  // end is gone: salvage gives back the other names, and not that one.
  makeImage(image, changed);
  const ToolRun salvage = tarvexImage({"salvage", image, "C:\\Work", "-o", rescan});
  EXPECT_EQ(salvage.status, 1);
  EXPECT_NE(salvage.err.find("\"Project notes\": no entry without a long name has its checksum"), std::string::npos)
      << salvage.err;
  const ToolRun restore = run("restore", rescan);
  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_TRUE(listed("OLDREP~1", "Old reports"));
}

// A hard disk as DOS knew it, the worked example's tree on C:, its FAT16
// volume at sector 63 of a disk of 40 cylinders of 16 heads and 63 sectors:
// stripped, then changed by DOSBox's DEL and MD on that disk, the backup
// puts back every name but the deleted file's, and nothing outside C: moves.
TEST_F(DosBox, AStrippedHardDiskChangedByDosGetsItsNamesBack) {
  constexpr std::uint64_t first = 63, sectors = 40 * 16 * 63;
  const std::filesystem::path disk = scratch.Path() / "hd.img";
  makePartitionedDisk(disk, sectors, "label: dos\nunit: sectors\nstart=63, type=6, bootable\n");
  FatImage drive(disk, 16, first, sectors - first, "DRIVE_C");
  buildWorkTree(drive);
  const std::string hd = disk.string();
  const std::string volume = hd + "@@" + std::to_string(first * 512);
  const std::string tableSectors = imageBytes(disk).substr(0, first * 512);
  ASSERT_EQ(tarvexImage({"scan", hd, "C:\\Work", "-o", batch, "--force"}).status, 0);
  ASSERT_EQ(tarvexImage({"strip", batch, hd, "C:\\Work"}).status, 0);

  inDosBox({"del README.TXT", "md NEWDIR"}, "imgmount c " + hd + " -size 512,63,16,40 -t hdd -fs fat");
  const Listing changed = mtoolsListing(volume, "/Work");
  ASSERT_TRUE(std::ranges::find(changed, std::pair<std::string, std::string>{"NEWDIR", ""}) != changed.end())
      << "DOSBox did not change the disk";

  const ToolRun partial = tarvexImage({"restore", batch, hd, "C:\\Work", "--partial"});

  EXPECT_EQ(partial.status, 1) << partial.out << partial.err;
  EXPECT_NE(partial.out.find("1 line(s) failed and were left out."), std::string::npos) << partial.out;
  const Listing restored = mtoolsListing(volume, "/Work");
  EXPECT_TRUE(std::ranges::find(restored, std::pair<std::string, std::string>{"PROJEC~1.TXT", "Project notes.txt"}) !=
              restored.end());
  EXPECT_TRUE(std::ranges::find(restored, std::pair<std::string, std::string>{"OLDREP~1", "Old reports"}) !=
              restored.end());
  EXPECT_TRUE(imageBytes(disk).substr(0, first * 512) == tableSectors);
  const std::filesystem::path copy = scratch.Path() / "c.img";
  makeImage(copy, imageBytes(disk).substr(first * 512));
  EXPECT_EQ(fsckProblems(copy), "");
}

}  // namespace
