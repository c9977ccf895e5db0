#include <gtest/gtest.h>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ToolRun.h"

namespace {

class EditRoundTrip : public testing::TestWithParam<int> {
 protected:
  EditRoundTrip() { buildTree(original, richTree()); }

  ToolRun run(const std::string& command, const FatImage& image) {
    return tarvexImage({command, batch, image.Path().string(), "C:\\Work"});
  }

  ScratchFolder scratch;
  FatImage original{scratch.Path() / "original.img", GetParam()};
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
};

TEST_P(EditRoundTrip, ScanStripRestoreGiveBackEveryNameAttributeAndFile) {
  const std::string before = treeSeenByMtools(original.Path(), "/Work");
  const std::string before7z = treeSeenBy7z(original.Path(), "/Work");
  const std::string beforeSleuthkit = treeSeenBySleuthkit(original.Path(), "/Work");
  ASSERT_NE(before7z.find("\nProject notes.txt | folder - | size 23 | HA\n"), std::string::npos) << before7z;
  ASSERT_NE(beforeSleuthkit.find("\nr/r Project notes.txt\n"), std::string::npos) << beforeSleuthkit;
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);

  const ToolRun strip = run("strip", original);

  EXPECT_EQ(strip.status, 0) << strip.err;
  EXPECT_EQ(strip.err, "");
  EXPECT_EQ(fsckProblems(original.Path()), "");
  const std::string stripped = treeSeenByMtools(original.Path(), "/Work");
  EXPECT_EQ(stripped.find("Project notes.txt"), std::string::npos) << stripped;
  EXPECT_NE(stripped.find("  A   H      ::/Work/PROJEC~1.TXT\n"), std::string::npos) << stripped;

  const ToolRun restore = run("restore", original);

  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_TRUE(restore.out.starts_with("Restored 322 long filename(s) in C:\\Work\\: ")) << restore.out;
  EXPECT_EQ(restore.err, "");
  EXPECT_EQ(fsckProblems(original.Path()), "");
  EXPECT_EQ(treeSeenByMtools(original.Path(), "/Work"), before);
  EXPECT_EQ(treeSeenBy7z(original.Path(), "/Work"), before7z);
  EXPECT_EQ(treeSeenBySleuthkit(original.Path(), "/Work"), beforeSleuthkit);
}

// With nothing in between, restore gives back the image strip found, byte
// for byte: every entry keeps its short name, also in a folder where
// Windows 95 would now make another (Letter 1.doc, deleted, left
// LETTER~1.DOC free). --new-short-names makes them as Windows 95 would.
TEST_P(EditRoundTrip, ScanStripRestoreGiveBackTheImageByteForByte) {
  original.makeFolder("/Work/Letters");
  original.addFiles("/Work/Letters", {"Letter 1.doc", "Letter 2.doc"});
  runTool({"mdel", "-i", original.Path().string(), "::/Work/Letters/Letter 1.doc"});
  ASSERT_EQ(mtoolsListing(original.Path(), "/Work/Letters").back(),
            (std::pair<std::string, std::string>{"LETTER~2.DOC", "Letter 2.doc"}));
  const std::filesystem::path before = scratch.Path() / "before.img";
  std::filesystem::copy_file(original.Path(), before);
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  ASSERT_EQ(run("strip", original).status, 0);
  const std::string stripped = imageBytes(original.Path());

  const ToolRun restore = run("restore", original);

  EXPECT_EQ(restore.status, 0) << restore.err;
  runTool({"cmp", before.string(), original.Path().string()});

  makeImage(original.Path(), stripped);
  const ToolRun renamed = tarvexImage({"restore", batch, original.Path().string(), "C:\\Work", "--new-short-names"});

  EXPECT_EQ(renamed.status, 0) << renamed.err;
  EXPECT_EQ(fsckProblems(original.Path()), "");
  EXPECT_EQ(mtoolsListing(original.Path(), "/Work/Letters").back(),
            (std::pair<std::string, std::string>{"LETTER~1.DOC", "Letter 2.doc"}));
}

// Between strip and restore a program that knows no long names adds files,
// which take the entries the long names left: restoring moves entries and
// grows folders.
TEST_P(EditRoundTrip, FilesAddedAfterStripMakeRestoreMoveEntriesAndGrowFolders) {
  std::vector<std::string> newFiles;
  for (int i = 1; i <= 900; ++i) newFiles.push_back("N" + std::to_string(1000 + i) + ".TXT");
  FatImage expected(scratch.Path() / "expected.img", GetParam());
  buildTree(expected, richTree());
  expected.addFiles("/Work/Many", newFiles);
  expected.addFiles("/Work", {"ADDED.TXT", "ADDED2.TXT"});
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  ASSERT_EQ(run("strip", original).status, 0);
  original.addFiles("/Work/Many", newFiles);
  original.addFiles("/Work", {"ADDED.TXT", "ADDED2.TXT"});

  const ToolRun restore = run("restore", original);

  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_NE(restore.out.find("entries moved within their folders, folders grown by "), std::string::npos)
      << restore.out;
  EXPECT_EQ(fsckProblems(original.Path()), "");
  EXPECT_EQ(treeSeenByMtools(original.Path(), "/Work"), treeSeenByMtools(expected.Path(), "/Work"));
  EXPECT_EQ(treeSeenBy7z(original.Path(), "/Work"), treeSeenBy7z(expected.Path(), "/Work"));
  EXPECT_EQ(treeSeenBySleuthkit(original.Path(), "/Work"), treeSeenBySleuthkit(expected.Path(), "/Work"));
}

// Copied by a program that knows no long names, the tree has its short
// names only, its folders packed: restoring moves entries and grows folders.
TEST_P(EditRoundTrip, RestoreIntoAShortNameCopyGrowsFoldersAndGivesBackTheTree) {
  FatImage copy(scratch.Path() / "copy.img", GetParam());
  buildShortNameCopy(copy, original, richTree());
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);

  const ToolRun restore = run("restore", copy);

  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_NE(restore.out.find("entries moved within their folders, folders grown by "), std::string::npos)
      << restore.out;
  EXPECT_EQ(fsckProblems(copy.Path()), "");
  EXPECT_EQ(treeSeenByMtools(copy.Path(), "/Work"), treeSeenByMtools(original.Path(), "/Work"));
  EXPECT_EQ(treeSeenBy7z(copy.Path(), "/Work"), treeSeenBy7z(original.Path(), "/Work"));
  EXPECT_EQ(treeSeenBySleuthkit(copy.Path(), "/Work"), treeSeenBySleuthkit(original.Path(), "/Work"));
}

INSTANTIATE_TEST_SUITE_P(Fat, EditRoundTrip, testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
