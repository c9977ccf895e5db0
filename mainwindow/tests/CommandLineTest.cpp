#include "mainwindow/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/DepthOption.h"
#include "tests/support/GridRows.h"

namespace {

const std::string batch = "(LFNrenew.bat in start folder)";

struct StartedRun {
  Rows rows;
  Rows excludes;
  bool debug = false;
  bool operator==(const StartedRun&) const = default;
};

// Records what the command line asks for. "saved.lfn" holds two rows; any
// other list file cannot be read.
class RecordingHost final : public CommandLineHost {
 public:
  explicit RecordingHost(TRestorationList& list) : list(list) {}

  void startRun(const RunList& list, RunEnded onEnded) override {
    if (!list.rows.empty() && list.rows[0].startFolder == "X:\\Unstartable") {
      throw std::runtime_error("CreateWindowEx failed");
    }
    runs.push_back({dataRows(list), excludeRows(list), list.debug});
    runEnds.push_back(std::move(onEnded));
  }

  std::optional<std::string> insertList(const std::string& fileName) override {
    if (fileName != "saved.lfn") return "Cannot open file \"" + fileName + "\"";
    for (const std::vector<std::string>& row :
         Rows{{"E:\\One", "E:\\one.bat", "None"}, {"E:\\Two", batch, "Up to 4"}}) {
      list.stringgrid1.InsertRowBelow();
      list.stringgrid1.SetRows(list.stringgrid1.Row(), {"", row[0], row[1], row[2]});
    }
    return std::nullopt;
  }

  void ShowError(const std::string& text) override { errors.push_back(text); }
  void terminate(int exitStatus) override { terminations.push_back(exitStatus); }

  TRestorationList& list;
  std::vector<StartedRun> runs;
  std::vector<RunEnded> runEnds;
  std::vector<std::string> errors;
  std::vector<int> terminations;
};

class CommandLineTest : public testing::Test {
 protected:
  CommandLineTest() {
    list.setUpGrids();
    // Whatever the window held before, the command line starts from the default list.
    restoration.SetRows(1, {"", "X:\\Stored", "X:\\stored.bat", "None"});
  }

  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list{restoration, exclude};
  RecordingHost host{list};
  TCommandLine commandLine{list, host};
};

struct WordsCase {
  const char* name;
  std::vector<std::string> words;
  Rows grid;  // the restoration list the words leave behind
  Rows excludes;
  int currentRow;  // of the restoration grid
  std::vector<StartedRun> runs;
  bool exitWhenDone;
  std::vector<std::string> errors;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

const Rows defaultRows{{"c:\\", batch, "All"}};
const Rows noExcludes{{""}};

const WordsCase wordsCases[] = {
    {"NoArguments", {}, defaultRows, noExcludes, 1, {}, false, {}},
    {"FolderDepthRunAndEnd",
     {"D:\\Data", "/3", "/G", "/E"},
     defaultRows,
     noExcludes,
     1,
     {{{{"D:\\Data", batch, "Up to 3"}}, noExcludes, false}},
     true,
     {}},
    {"AppendedRowTakesOverDepth",
     {"C:\\", "/X", "/B=C:\\a.bat", "/A", "D:\\", "/G"},
     defaultRows,
     noExcludes,
     1,
     {{{{"C:\\", "C:\\a.bat", "None"}, {"D:\\", batch, "None"}}, noExcludes, false}},
     false,
     {}},
    {"AppendedRowBelowTheCurrentOne",
     {"C:\\", "/A", "D:\\"},
     {{"C:\\", batch, "All"}, {"D:\\", batch, "All"}},
     noExcludes,
     2,
     {},
     false,
     {}},
    {"SecondBatchFileWins",
     {"/B=C:\\first.bat", "/B=C:\\Second.BAT"},
     {{"c:\\", "C:\\Second.BAT", "All"}},
     noExcludes,
     1,
     {},
     false,
     {}},
    {"TwoExcludedFoldersAndAnEmptyRow",
     {"/C=C:\\Temp", "/c=C:\\Windows"},
     defaultRows,
     {{"C:\\Temp"}, {"C:\\Windows"}, {""}},
     1,
     {},
     false,
     {}},
    {"DebugCountsForTheNextRunOnly",
     {"/D", "/G", "/G"},
     defaultRows,
     noExcludes,
     1,
     {{defaultRows, noExcludes, true}, {defaultRows, noExcludes, false}},
     false,
     {}},
    {"SlashNumbers", {"/1"}, {{"c:\\", batch, "None"}}, noExcludes, 1, {}, false, {}},
    {"SlashNumberWraps", {"/2", "/257"}, {{"c:\\", batch, "None"}}, noExcludes, 1, {}, false, {}},
    {"UnknownLetterAndLWithoutEqualsAreIgnored",
     {"/Q", "/L", "/Lfile", "/3", "/Z"},
     {{"c:\\", batch, "Up to 3"}},
     noExcludes,
     1,
     {},
     false,
     {}},
    {"LowerCaseOptionsKeepTheirValuesCase",
     {"/a", "/b=D:\\MiXed.Bat", "/x", "/i", "/e"},
     {{"c:\\", batch, "All"}, {"c:\\", "D:\\MiXed.Bat", "All"}},
     noExcludes,
     2,
     {},
     true,
     {}},
    {"OptionsMatchByTheirBeginning",
     {"/ALL", "/Bad"},
     {{"c:\\", batch, "All"}, {"c:\\", batch, "All"}},
     noExcludes,
     2,
     {},
     false,
     {}},
    {"LoneSlashIsAStartFolder", {"/"}, {{"/", batch, "All"}}, noExcludes, 1, {}, false, {}},
    {"ListInsertedBelowTheDefaultRow",
     {"/L=saved.lfn", "/G"},
     defaultRows,
     noExcludes,
     1,
     {{{{"c:\\", batch, "All"}, {"E:\\One", "E:\\one.bat", "None"}, {"E:\\Two", batch, "Up to 4"}}, noExcludes, false}},
     false,
     {}},
    {"UnreadableListShowsItsErrorAndGoesOn",
     {"/L=Missing.lfn", "D:\\"},
     {{"D:\\", batch, "All"}},
     noExcludes,
     1,
     {},
     false,
     {"Cannot open file \"Missing.lfn\""}},
    {"ValuesAreCutTo255Characters",
     {"/B=" + std::string(300, 'b')},
     {{"c:\\", std::string(255, 'b'), "All"}},
     noExcludes,
     1,
     {},
     false,
     {}},
    {"EachRunStartsFromTheDefaultList",
     {"/C=C:\\Temp", "E:\\", "/G", "F:\\", "/G", "/E"},
     defaultRows,
     noExcludes,
     1,
     {{{{"E:\\", batch, "All"}}, {{"C:\\Temp"}, {""}}, false}, {{{"F:\\", batch, "All"}}, noExcludes, false}},
     true,
     {}},
};

class CommandLineWords : public CommandLineTest, public testing::WithParamInterface<WordsCase> {};

TEST_P(CommandLineWords, BuildListsAndStartRuns) {
  const WordsCase& c = GetParam();
  list.setRestorationListChanged(true);
  commandLine.processCommandLine(c.words);
  EXPECT_EQ(dataRows(restoration, 3), c.grid);
  EXPECT_EQ(dataRows(exclude, 1), c.excludes);
  EXPECT_EQ(restoration.Row(), c.currentRow);
  EXPECT_EQ(host.runs, c.runs);
  EXPECT_EQ(commandLine.threadCount(), static_cast<int>(c.runs.size()));
  EXPECT_EQ(commandLine.exitWhenDone(), c.exitWhenDone);
  EXPECT_EQ(host.errors, c.errors);
  EXPECT_TRUE(host.terminations.empty());
  EXPECT_FALSE(list.RestorationListChanged());
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineWords, testing::ValuesIn(wordsCases),
                         [](const testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

struct RunEnd {
  int run;
  RunOutcome outcome;
};

struct EndCase {
  const char* name;
  std::vector<std::string> words;
  std::vector<RunEnd> ends;
  std::vector<int> terminations;  // after all the ends
  int exitStatus;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase endCases[] = {
    {"OneRunWritten", {"/G", "/E"}, {{0, RunOutcome::allWritten}}, {exitAllWritten}, exitAllWritten},
    {"EndOnlyAfterTheSecondRun",
     {"/G", "/G", "/E"},
     {{1, RunOutcome::allWritten}, {0, RunOutcome::allWritten}},
     {exitAllWritten},
     exitAllWritten},
    {"EndWherePlacedOnTheLine", {"/E", "/G"}, {{0, RunOutcome::allWritten}}, {exitAllWritten}, exitAllWritten},
    {"FailedRow", {"/G", "/E"}, {{0, RunOutcome::rowsFailed}}, {exitRowsFailed}, exitRowsFailed},
    {"FailedRowInTheFirstOfTwoRuns",
     {"/G", "/G", "/E"},
     {{0, RunOutcome::rowsFailed}, {1, RunOutcome::allWritten}},
     {exitRowsFailed},
     exitRowsFailed},
    {"StoppedRun",
     {"/G", "/G", "/E"},
     {{0, RunOutcome::allWritten}, {1, RunOutcome::stopped}},
     {exitRunStopped},
     exitRunStopped},
    {"FailureOutweighsStop",
     {"/G", "/G", "/E"},
     {{0, RunOutcome::rowsFailed}, {1, RunOutcome::stopped}},
     {exitRowsFailed},
     exitRowsFailed},
    {"WithoutEThereIsNoEnd", {"/G"}, {{0, RunOutcome::rowsFailed}}, {}, exitRowsFailed},
    {"EWithoutRunsWaitsForTheUser", {"/E"}, {}, {}, exitAllWritten},
    {"RunThatCannotStartCountsAsFailed",
     {"/E", "X:\\Unstartable", "/G", "/G"},
     {{0, RunOutcome::allWritten}},
     {exitRowsFailed},
     exitRowsFailed},
    {"OnlyRunCannotStart", {"X:\\Unstartable", "/G", "/E"}, {}, {exitRowsFailed}, exitRowsFailed},
    {"UnreadableListFails",
     {"/L=Missing.lfn", "/G", "/E"},
     {{0, RunOutcome::allWritten}},
     {exitRowsFailed},
     exitRowsFailed},
    {"RowSkippedForAnEmptyStartFolderFails",
     {"C:\\", "/A", "", "/G", "/E"},
     {{0, RunOutcome::allWritten}},
     {exitRowsFailed},
     exitRowsFailed},
    {"RowSkippedForAnEmptyBatchFileFails",
     {"/B=", "/G", "/E"},
     {{0, RunOutcome::allWritten}},
     {exitRowsFailed},
     exitRowsFailed},
    {"SkippedRowOutweighsAStop", {"/B=", "/G", "/E"}, {{0, RunOutcome::stopped}}, {exitRowsFailed}, exitRowsFailed},
};

class CommandLineRunEnds : public CommandLineTest, public testing::WithParamInterface<EndCase> {};

TEST_P(CommandLineRunEnds, EndTheProgramAfterTheLastCountedRun) {
  const EndCase& c = GetParam();
  commandLine.processCommandLine(c.words);
  for (std::size_t i = 0; i < c.ends.size(); ++i) {
    // The program ends only as the last counted run ends.
    EXPECT_TRUE(host.terminations.empty());
    host.runEnds[static_cast<std::size_t>(c.ends[i].run)](c.ends[i].outcome);
  }
  EXPECT_EQ(host.terminations, c.terminations);
  EXPECT_EQ(commandLine.threadCount(), static_cast<int>(host.runs.size() - c.ends.size()));
  EXPECT_EQ(commandLine.exitStatus(), c.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineRunEnds, testing::ValuesIn(endCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(DepthOption, TakesTheLowEightBitsOfAWholeNumber) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{{"0", "All"},
                                                                              {"1", "None"},
                                                                              {"2", "Up to 2"},
                                                                              {"254", "Up to 254"},
                                                                              {"255", "All"},
                                                                              {"256", "All"},
                                                                              {"257", "None"},
                                                                              {" 3", "Up to 3"},
                                                                              {"+3", "Up to 3"},
                                                                              {"-1", "All"},
                                                                              {"$10", "Up to 16"},
                                                                              {"$ff", "All"},
                                                                              {"-$2", "Up to 254"},
                                                                              {"x", std::nullopt},
                                                                              {"", std::nullopt},
                                                                              {"3 ", std::nullopt},
                                                                              {"$", std::nullopt},
                                                                              {"-", std::nullopt},
                                                                              {"1e2", std::nullopt},
                                                                              {"2147483647", "All"},
                                                                              {"-2147483648", "All"},
                                                                              {"2147483648", std::nullopt},
                                                                              {"$FFFFFFFF", "All"},
                                                                              {"$100000000", std::nullopt},
                                                                              {"99999999999999999999", std::nullopt}};
  for (const auto& [text, depth] : cases) EXPECT_EQ(depthOption(text), depth) << '"' << text << '"';
}

}  // namespace
