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
  std::vector<std::string> scan = {"scan", image, "C:\\Work", "-o", batch};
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
                    ScopeCase{"ExcludedAndOneLevel", {"--exclude", "C:\\Work\\Old reports", "--depth", "1"}, false, true}),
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

}  // namespace
