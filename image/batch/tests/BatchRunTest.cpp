#include <gtest/gtest.h>

#include <sstream>

#include "engine/tests/BatchText.h"
#include "image/batch/BatchRun.h"
#include "image/batch/tests/MemoryTree.h"
#include "image/fat/FatLayout.h"

namespace {

// What the lines of a batch file for C:\Work\ do over a tree of short names:
// README.TXT, a hidden PROJEC~1.TXT, and the folders OLDREP~1 (holding
// SUMMAR~1.DOC) and TEMP (holding SCRATC~1.TMP).
struct RunCase {
  const char* name;
  std::vector<std::string> body;  // after "echo Entering folder C:\Work\"
  std::string count;
  std::vector<std::string> failures;  // "line: reason"
  std::string counts;                 // "checked restored/to restore"
};

class Lines : public testing::TestWithParam<RunCase> {};

TEST_P(Lines, AreCarriedOutFolderByFolder) {
  MemoryTree tree;
  tree.Root().add("README.TXT", {}, attribute::archive);
  tree.Root().add("PROJEC~1.TXT", {}, attribute::hidden);
  tree.Root().add("OLDREP~1", {}, attribute::folder).add("SUMMAR~1.DOC", {}, attribute::archive);
  tree.Root().add("TEMP", {}, attribute::folder).add("SCRATC~1.TMP", {}, attribute::archive);
  std::vector<std::string> body = {"echo Entering folder C:\\Work\\"};
  body.insert(body.end(), GetParam().body.begin(), GetParam().body.end());
  std::istringstream input(batchFile(body, GetParam().count));
  BatchReader reader(input);
  BatchRun run(tree.open(), "C:\\Work\\");

  run.run(reader);

  std::vector<std::string> failures;
  for (const FailingLine& failure : run.Failures())
    failures.push_back(std::to_string(failure.number) + ": " + failure.reason);
  EXPECT_EQ(failures, GetParam().failures);
  EXPECT_EQ(std::to_string(run.LinesChecked()) + " " + std::to_string(run.NamesRestored()) + "/" +
                std::to_string(run.NamesToRestore()),
            GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Lines,
    testing::Values(
        RunCase{"TwoStepsAreOneRename",
                {"ren \"TEMP\\SCRATC~1.TMP\" \"LFN00000\"", "ren \"TEMP\\LFN00000\" \"Scratch file.tmp\""},
                "1",
                {},
                "2 1/1"},
        RunCase{"GoingBackIntoAFolderTheLinesLeftFails",
                {"ren \"TEMP\\SCRATC~1.TMP\" \"LFN00000\"", "ren \"OLDREP~1\\SUMMAR~1.DOC\" \"Summary.doc\"",
                 "ren \"TEMP\\LFN00000\" \"Scratch file.tmp\""},
                "3",
                {"17: the lines have left folder C:\\Work\\TEMP\\ already: a batch file is carried out folder by "
                 "folder, in the order scan writes it"},
                "3 2/3"},
        RunCase{"LinesOfTheFolderAboveLeaveNoFolderBelowIt",
                {"ren \"TEMP\\SCRATC~1.TMP\" \"LFN00000\"", "ren \"README.TXT\" \"Readme.txt\"",
                 "ren \"TEMP\\LFN00000\" \"Scratch file.tmp\""},
                "3",
                {},
                "3 3/3"},
        RunCase{"ARenamedFolderAnswersToItsNewNameAlone",
                {"ren \"TEMP\" \"Temporary\"", "ren \"Temporary\\SCRATC~1.TMP\" \"Scratch.tmp\"",
                 "ren \"TEMP\\X.TMP\" \"Y.tmp\""},
                "3",
                {"17: no TEMP\\X.TMP to rename"},
                "3 2/3"},
        RunCase{
            "NamesAndAttributes",
            {"ren \"PROJEC~1.TXT\" \"Project notes.txt\"", "attrib -H \"PROJEC~1.TXT\"",
             "ren \"PROJEC~1.TXT\" \"Project notes.txt\"", "ren \"README.TXT\" \"temp\"", "ren \"README.TXT\" \"a:b\"",
             "attrib +H \"\"", "attrib  +S \"NOSUCH.TXT\"", "ren \"README.TXT\" \"" + std::string(252, 'n') + "\""},
            "5",
            {"15: PROJEC~1.TXT is hidden or system, which ren cannot see", "18: temp already exists",
             "19: a DOS box cannot take the name a:b: it holds \":\"", "21: no NOSUCH.TXT to change",
             "22: the new path would be 260 characters long, more than 259"},
            "8 1/5"},
        RunCase{"ThePathOfAFolderBelowCountsToo",
                {"ren \"OLDREP~1\\SUMMAR~1.DOC\" \"" + std::string(247, 's') + "\"",
                 "ren \"OLDREP~1\\SUMMAR~1.DOC\" \"" + std::string(242, 's') + "\""},
                "2",
                {"15: the new path would be 264 characters long, more than 259"},
                "2 1/2"},
        RunCase{"TheFooterCountsTheRenames",
                {"ren \"README.TXT\" \"Readme.txt\""},
                "2",
                {"16: the file holds 1 renames, not the 2 its last lines count"},
                "1 1/1"}),
    [](const auto& info) { return info.param.name; });

TEST(Lines, OfAFileWrittenForAnotherFolderFailAtItsFirstFolderLine) {
  MemoryTree tree;
  std::istringstream input(batchFile({"echo Entering folder C:\\Other\\", "echo Leaving folder C:\\Other\\"}, "0"));
  BatchReader reader(input);
  BatchRun run(tree.open(), "C:\\Work\\");

  run.run(reader);

  ASSERT_EQ(run.Failures().size(), 1u);
  EXPECT_EQ(run.Failures()[0].number, 14);
  EXPECT_EQ(run.Failures()[0].reason, "the batch file was written for C:\\Other\\, not for C:\\Work\\");
}

}  // namespace
