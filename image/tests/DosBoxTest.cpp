#include <gtest/gtest.h>

#include <algorithm>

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
  // Runs the commands in DOSBox in A:\WORK, the image mounted as drive A.
  void inDosBox(const std::vector<std::string>& commands) {
    std::vector<std::string> arguments = {"env",  "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                          "HOME=" + scratch.Path().string(), "timeout", "120", "dosbox",
                                          "-c", "imgmount a " + image + " -t floppy", "-c", "a:", "-c", "cd \\WORK"};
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
  EXPECT_NE(partial.out.find("removed the long-name slots of \"Project notes.txt\""), std::string::npos)
      << partial.out;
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

}  // namespace
