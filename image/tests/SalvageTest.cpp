#include <gtest/gtest.h>

#include <filesystem>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// salvage gives back the long names still in slots that give no entry its
// name, each only to the entry it is proven to belong to.

namespace {

class Salvage : public testing::TestWithParam<int> {
 protected:
  Salvage() { buildTree(original, richTree()); }

  ToolRun salvage() { return tarvexImage({"salvage", original.Path().string(), "C:\\Work", "-o", batch}); }
  ToolRun run(const std::string& command) {
    return tarvexImage({command, batch, original.Path().string(), "C:\\Work"});
  }

  ScratchFolder scratch;
  FatImage original{scratch.Path() / "original.img", GetParam()};
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
};

// strip's deleted slots still hold every name: with the batch file lost,
// salvage and restore give back the image as it was before strip.
TEST_P(Salvage, ALostBackupIsMadeAgainFromTheSlotsStripLeft) {
  const std::filesystem::path before = scratch.Path() / "before.img";
  std::filesystem::copy_file(original.Path(), before);
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  const std::string scanned = fileBytes(batch);
  ASSERT_EQ(run("strip").status, 0);
  std::filesystem::remove(batch);

  const ToolRun salvaged = salvage();

  EXPECT_EQ(salvaged.status, 0) << salvaged.err;
  EXPECT_TRUE(salvaged.out.starts_with("Wrote " + batch +
                                       ": 322 long filename(s) to restore in C:\\Work\\ (322 from slots that gave no "
                                       "entry its name)\n"))
      << salvaged.out;
  EXPECT_TRUE(fileBytes(batch) == scanned) << "salvage wrote another batch file than scan";
  const ToolRun complete = tarvexImage({"check", batch, original.Path().string(), "C:\\Work"});
  EXPECT_EQ(complete.status, 0) << complete.out;

  const ToolRun restore = run("restore");

  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  runTool({"cmp", before.string(), original.Path().string()});
}

// A sort tears every name from its entry; each slot still holds its
// sequence number and its entry's checksum.
TEST_P(Salvage, NamesTornApartByASortComeBack) {
  const std::string seen = treeSeenByMtools(original.Path(), "/Work");
  sortFoldersAsDos6(original.Path());
  ASSERT_NE(fsckProblems(original.Path()), "");

  const ToolRun salvaged = salvage();

  EXPECT_EQ(salvaged.status, 0) << salvaged.err;
  const ToolRun restore = run("restore");
  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(fsckProblems(original.Path()), "");
  EXPECT_EQ(treeSeenByMtools(original.Path(), "/Work"), seen);
}

INSTANTIATE_TEST_SUITE_P(Fat, Salvage, testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
