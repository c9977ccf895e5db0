#include <gtest/gtest.h>

#include "mainwindow/CommandLineRuns.h"

namespace {

struct StartedRun {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> excludes;
  bool debug;
};

class CommandLineRunsTest : public testing::Test {
 protected:
  CommandLineRuns runs{[this](const GridCells& restoration, const GridCells& exclude, bool debug) {
    StartedRun run{{}, {}, debug};
    for (int row = 1; row < restoration.RowCount(); ++row) {
      run.rows.push_back({restoration.Cells(1, row), restoration.Cells(2, row), restoration.Cells(3, row)});
    }
    for (int row = 1; row < exclude.RowCount(); ++row) run.excludes.push_back(exclude.Cells(1, row));
    started.push_back(run);
  }};
  std::vector<StartedRun> started;
};

TEST_F(CommandLineRunsTest, AFolderThenGoRunsTheDefaultRowWithThatFolder) {
  runs.processCommandLine({"D:\\Data", "/G"});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].rows,
            (std::vector<std::vector<std::string>>{{"D:\\Data", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(started[0].excludes, std::vector<std::string>{""});
  EXPECT_FALSE(started[0].debug);
}

TEST_F(CommandLineRunsTest, DebugCountsForTheNextRunOnlyAndEachRunStartsFromTheDefaultList) {
  runs.processCommandLine({"/d", "C:\\One", "/G", "/g"});
  ASSERT_EQ(started.size(), 2u);
  EXPECT_TRUE(started[0].debug);
  EXPECT_FALSE(started[1].debug);
  EXPECT_EQ(started[1].rows[0][0], "c:\\");
}

TEST_F(CommandLineRunsTest, TheProgramEndsAfterTheLastCountedRunOnlyWithE) {
  runs.processCommandLine({"/G", "/E", "/G"});
  EXPECT_EQ(runs.threadCount(), 2);
  EXPECT_FALSE(runs.reduceThreadcount());
  EXPECT_TRUE(runs.reduceThreadcount());
  EXPECT_FALSE(runs.reduceThreadcount());
  EXPECT_EQ(runs.threadCount(), 0);

  CommandLineRuns withoutE{[](const GridCells&, const GridCells&, bool) {}};
  withoutE.processCommandLine({"/G"});
  EXPECT_FALSE(withoutE.reduceThreadcount());
}

TEST_F(CommandLineRunsTest, UnknownOptionsAreSkippedAndALoneSlashIsAFolder) {
  runs.processCommandLine({"/Q", "/L", "/", "/G"});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].rows[0][0], "/");
}

}  // namespace
