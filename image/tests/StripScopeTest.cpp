#include <gtest/gtest.h>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// strip takes the --depth and --exclude of the scan that wrote its batch
// file, and leaves the folders that scan did not walk as they are.

namespace {

class StripScope : public WorkTreeImage {
 protected:
  ToolRun strip(const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"strip", batch, image, "C:\\Work"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return tarvexImage(arguments);
  }
  bool hasName(const std::string& folder, const std::string& longName) {
    for (const auto& [shortName, name] : mtoolsListing(image, folder)) {
      if (name == longName) return true;
    }
    return false;
  }
};

struct ScopeCase {
  const char* name;
  std::vector<std::string> scanOptions;  // the same given to strip
  bool oldReportsStripped;
  bool tempStripped;
};

class StripScopes : public StripScope, public testing::WithParamInterface<ScopeCase> {};

TEST_P(StripScopes, StripOnlyWhatTheScanWalked) {
  std::vector<std::string> scan = {"scan", image, "C:\\Work", "-o", batch, "--force"};
  scan.insert(scan.end(), GetParam().scanOptions.begin(), GetParam().scanOptions.end());
  ASSERT_EQ(tarvexImage(scan).status, 0);
  const ToolRun refused = strip();
  EXPECT_EQ(refused.status, 1) << "a batch file of part of the tree strips nothing without its options";
  EXPECT_TRUE(imageBytes(image) == before);

  const ToolRun stripped = strip(GetParam().scanOptions);

  EXPECT_EQ(stripped.status, 0) << stripped.out << stripped.err;
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_FALSE(hasName("/Work", "Project notes.txt"));
  EXPECT_NE(hasName("/Work/OLDREP~1", "Summary 1998.doc"), GetParam().oldReportsStripped);
  EXPECT_NE(hasName("/Work/TEMP", "Scratch file.tmp"), GetParam().tempStripped);
  const ToolRun restore = tarvexImage({"restore", batch, image, "C:\\Work"});
  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_TRUE(imageBytes(image) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Options, StripScopes,
    testing::Values(ScopeCase{"Excluded", {"--exclude", "C:\\work\\temp"}, true, false},
                    ScopeCase{"NoSubfolders", {"--depth", "0"}, false, false},
                    ScopeCase{
                        "ExcludedAndOneLevel", {"--exclude", "C:\\Work\\Old reports", "--depth", "1"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripScope, ASecondStripSaysThereIsNothingToRemove) {
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 0);
  ASSERT_EQ(strip().status, 0);
  const std::string stripped = imageBytes(image);

  const ToolRun again = strip();

  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "There are no long names to remove in C:\\Work\\.\n");
  EXPECT_EQ(again.err, "");
  EXPECT_TRUE(imageBytes(image) == stripped);
}

// After strip the batch file is the only backup of the names: a second scan
// into it is refused, the file left as it was, unless --force.
TEST_F(StripScope, AScanAfterStripLeavesTheBackupUnlessForced) {
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 0);
  const std::string backup = fileBytes(batch);
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 0) << "the same names may be written again";
  ASSERT_EQ(strip().status, 0);

  const ToolRun refused = tarvexImage({"scan", image, "C:\\Work", "-o", batch});

  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "tarvex-image: cannot write " + batch +
                             ": it gives back 5 long filename(s) in C:\\Work\\ that this scan does not (a scan after "
                             "strip, or of another image?); it was left as it was, and --force replaces it\n");
  EXPECT_EQ(fileBytes(batch), backup);

  const ToolRun forced = tarvexImage({"scan", image, "C:\\Work", "-o", batch, "--force"});

  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(forced.out.starts_with("Wrote " + batch + ": 0 long filename(s)")) << forced.out;
  EXPECT_NE(fileBytes(batch), backup);
}

// A scan that gives back fewer of the names of the same START is refused,
// counting those it would lose; one of another START writes its own file.
TEST_F(StripScope, AScanThatLosesSomeNamesOfTheSameStartIsRefused) {
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 0);
  const std::string backup = fileBytes(batch);

  const ToolRun shallower = tarvexImage({"scan", image, "C:\\Work", "--depth", "None", "-o", batch});

  EXPECT_EQ(shallower.status, 1);
  EXPECT_EQ(shallower.err, "tarvex-image: cannot write " + batch +
                               ": it gives back 2 long filename(s) in C:\\Work\\ that this scan does not (a scan "
                               "after strip, or of another image?); it was left as it was, and --force replaces it\n");
  EXPECT_EQ(fileBytes(batch), backup);

  const ToolRun elsewhere = tarvexImage({"scan", image, "C:\\Work\\Old reports", "-o", batch});

  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_NE(fileBytes(batch), backup);
}

}  // namespace
