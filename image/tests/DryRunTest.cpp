#include <gtest/gtest.h>

#include "image/tests/EditFixtures.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

using DryRun = WorkTreeImage;

const std::string allLinesPass =
    "All 13 attrib and ren lines would succeed and give back the long names and attributes of all 7 entries in "
    "C:\\Work\\.\n";

// strip --dry-run checks what strip checks and says what it would write, and writes nothing.
TEST_F(DryRun, OfStripSaysWhatItWouldRemoveAndWritesNothing) {
  const ToolRun said = tarvexImage({"strip", batch, image, "C:\\Work", "--dry-run"});
  const ToolRun listed = tarvexImage({"strip", "--dry-run", "--list", batch, image, "C:\\Work"});

  EXPECT_EQ(said.status, 0) << said.err;
  EXPECT_EQ(said.out, allLinesPass +
                          "The long names of 5 entries in C:\\Work\\ would be removed by writing 3 sectors. "
                          "Nothing was written (--dry-run).\n");
  EXPECT_EQ(said.err, "");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "C:\\Work\\\tPROJEC~1.TXT\tProject notes.txt\n"
            "C:\\Work\\\tREADME.TXT\tReadme.txt\n"
            "C:\\Work\\\tOLDREP~1\tOld reports\n"
            "C:\\Work\\Old reports\\\tSUMMAR~1.DOC\tSummary 1998.doc\n"
            "C:\\Work\\TEMP\\\tSCRATC~1.TMP\tScratch file.tmp\n");
  EXPECT_EQ(listed.err, said.out);
  EXPECT_TRUE(imageBytes(image) == before);
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
}

TEST_F(DryRun, OfRestoreListsEveryRenameForScripts) {
  ASSERT_EQ(tarvexImage({"strip", batch, image, "C:\\Work"}).status, 0);
  const std::string stripped = imageBytes(image);

  const ToolRun listed = tarvexImage({"restore", batch, image, "C:\\Work", "--dry-run", "--list", "-q"});
  const ToolRun failing = tarvexImage({"restore", batch, image, "C:\\Work\\TEMP", "--dry-run", "--list"});

  // Each folder as the image names it now, in the order the lines leave them.
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "C:\\Work\\OLDREP~1\\\tSUMMAR~1.DOC\tSummary 1998.doc\n"
            "C:\\Work\\TEMP\\\tSCRATC~1.TMP\tScratch file.tmp\n"
            "C:\\Work\\\tPROJEC~1.TXT\tProject notes.txt\n"
            "C:\\Work\\\tREADME.TXT\tReadme.txt\n"
            "C:\\Work\\\tOLDREP~1\tOld reports\n");
  EXPECT_EQ(listed.err, "");
  // Lines that would fail leave nothing to list; what is wrong goes to standard error.
  EXPECT_EQ(failing.status, 1);
  EXPECT_EQ(failing.out, "");
  EXPECT_NE(failing.err.find("line(s) would fail"), std::string::npos) << failing.err;
  EXPECT_TRUE(imageBytes(image) == stripped);
}

TEST_F(DryRun, ListGoesWithDryRunOnly) {
  for (const std::string command : {"strip", "restore"}) {
    const ToolRun run = tarvexImage({command, batch, image, "C:\\Work", "--list"});

    EXPECT_EQ(run.status, 2) << command;
    EXPECT_EQ(run.err, "tarvex-image: --list goes with --dry-run\nTry 'tarvex-image --help'.\n") << command;
  }
  EXPECT_TRUE(imageBytes(image) == before);
}

}  // namespace
