#include "mainwindow/RestorationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/tests/ListFixture.h"

namespace {

// Members are public: the table of marking actions works on them from lambdas.
class RestorationListTest : public testing::Test, public ListFixture {
 public:
  RestorationListTest() {
    list.OnModifiedChange = [this](TObject*) { ++titleRefreshes; };
  }

  void fillRestoration(int count) {
    list.stringgrid1.SetRowCount(count + 1);
    for (int row = 1; row <= count; ++row) {
      const std::string n = std::to_string(row);
      list.stringgrid1.SetRows(row, {"", "C:\\F" + n, "B" + n, "Up to " + n});
    }
  }

  int titleRefreshes = 0;
};

TEST_F(RestorationListTest, DefaultListHasOneRowInEachGridAndIsUnchanged) {
  fillRestoration(3);
  exclude.SetRowCount(4);
  exclude.SetCells(1, 2, "C:\\Temp");
  list.setRestorationListChanged(true);
  list.SetDebugFlag(true);

  list.resetRestorationList();

  EXPECT_EQ(dataRows(restoration), (Rows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(dataRows(exclude), (Rows{{""}}));
  EXPECT_FALSE(list.RestorationListChanged());
  EXPECT_TRUE(list.DebugFlag());
}

TEST_F(RestorationListTest, ColumnsTitlesAndPickLists) {
  ASSERT_EQ(restoration.ColCount(), 4);
  ASSERT_EQ(exclude.ColCount(), 2);
  const std::vector<std::pair<int, std::string>> expected{
      {21, ""}, {248, " Start folder for LFN backup"}, {180, "Restoration batch file"}, {64, "Subfolders"}};
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(restoration.ColWidths(col), expected[col].first);
    EXPECT_EQ(restoration.Columns().Items(col).Title().Caption(), expected[col].second);
  }
  EXPECT_EQ(exclude.Columns().Items(1).Title().Caption(), " Exclude these folders from backup");
  EXPECT_EQ(restoration.Columns().Items(1).ButtonStyle(), cbsEllipsis);
  EXPECT_EQ(exclude.Columns().Items(1).ButtonStyle(), cbsEllipsis);
  EXPECT_EQ(restoration.Columns().Items(2).PickList(), (std::vector<std::string>{"(LFNrenew.bat in start folder)"}));
  const std::vector<std::string>& depths = restoration.Columns().Items(3).PickList();
  ASSERT_EQ(depths.size(), 22u);
  EXPECT_EQ(depths.front(), "All");
  EXPECT_EQ(depths[1], "None");
  EXPECT_EQ(depths[2], "Up to 1");
  EXPECT_EQ(depths.back(), "Up to 20");
  EXPECT_EQ(restoration.DefaultRowHeight(), 16);
}

TEST_F(RestorationListTest, ModifiedMarkIsStoredOnlyWhenItChanges) {
  list.setRestorationListChanged(false);
  EXPECT_EQ(titleRefreshes, 0);
  list.setRestorationListChanged(true);
  list.setRestorationListChanged(true);
  EXPECT_EQ(titleRefreshes, 1);
  list.setRestorationListChanged(false);
  EXPECT_EQ(titleRefreshes, 2);
}

TEST_F(RestorationListTest, ActionsThatMarkTheListChanged) {
  struct Case {
    const char* action;
    std::function<void(RestorationListTest&)> act;
    bool marks;
  };
  const std::vector<Case> cases{
      {"debug flag on", [](RestorationListTest& t) { t.list.SetDebugFlag(true); }, true},
      {"debug flag set to its value", [](RestorationListTest& t) { t.list.SetDebugFlag(false); }, false},
      {"typing into a cell", [](RestorationListTest& t) { t.restoration.SetCells(1, 1, "D:\\"); }, false},
      {"row dragged",
       [](RestorationListTest& t) {
         t.fillRestoration(2);
         t.restoration.MoveRow(1, 2);
       },
       true},
      {"Tab appends a row",
       [](RestorationListTest& t) {
         t.exclude.SetCol(1);
         t.exclude.KeyDown(vkTab, 0);
       },
       true},
      {"folder from a browse dialog", [](RestorationListTest& t) { t.list.folderChosen(t.exclude, "C:\\X"); }, true},
      {"Insert row", [](RestorationListTest& t) { t.list.SpeedButton4Click(&t.restoration); }, true},
      {"Insert row without a grid", [](RestorationListTest& t) { t.list.SpeedButton4Click(nullptr); }, false},
      {"Delete row of the only row", [](RestorationListTest& t) { t.list.deleteButtonClick(&t.restoration); }, false},
      {"Delete row",
       [](RestorationListTest& t) {
         t.fillRestoration(2);
         t.list.deleteButtonClick(&t.restoration);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    list.resetRestorationList();
    list.SetDebugFlag(false);
    list.setRestorationListChanged(false);
    c.act(*this);
    EXPECT_EQ(list.RestorationListChanged(), c.marks);
  }
}

TEST_F(RestorationListTest, TabInTheLastRestorationCellRepeatsTheRow) {
  fillRestoration(2);
  restoration.SetRow(2);
  restoration.SetCol(3);
  restoration.KeyDown(vkTab, 0);
  EXPECT_EQ(dataRows(restoration),
            (Rows{{"C:\\F1", "B1", "Up to 1"}, {"C:\\F2", "B2", "Up to 2"}, {"C:\\F2", "B2", "Up to 2"}}));
  EXPECT_TRUE(list.RestorationListChanged());
}

TEST_F(RestorationListTest, TabInTheLastExcludeCellAddsAnEmptyRowAndLeavesTheRestorationGrid) {
  fillRestoration(2);
  exclude.SetCells(1, 1, "C:\\Temp");
  exclude.SetCol(1);
  exclude.KeyDown(vkTab, 0);
  EXPECT_EQ(dataRows(exclude), (Rows{{"C:\\Temp"}, {""}}));
  EXPECT_EQ(dataRows(restoration), (Rows{{"C:\\F1", "B1", "Up to 1"}, {"C:\\F2", "B2", "Up to 2"}}));
}

TEST_F(RestorationListTest, InsertRowOnRowTwoOfThreeCopiesItAndKeepsTheCursor) {
  fillRestoration(3);
  restoration.SetRow(2);
  list.SpeedButton4Click(&restoration);
  EXPECT_EQ(dataRows(restoration), (Rows{{"C:\\F1", "B1", "Up to 1"},
                                         {"C:\\F2", "B2", "Up to 2"},
                                         {"C:\\F2", "B2", "Up to 2"},
                                         {"C:\\F3", "B3", "Up to 3"}}));
  EXPECT_EQ(restoration.Row(), 2);
}

TEST_F(RestorationListTest, InsertRowInTheExcludeGridIsEmpty) {
  exclude.SetRowCount(3);
  exclude.SetCells(1, 1, "A");
  exclude.SetCells(1, 2, "B");
  exclude.SetRow(1);
  list.SpeedButton4Click(&exclude);
  EXPECT_EQ(dataRows(exclude), (Rows{{"A"}, {""}, {"B"}}));
  EXPECT_EQ(exclude.Row(), 1);
}

TEST_F(RestorationListTest, DeleteRow) {
  struct Case {
    int rows;
    int current;
    Rows left;
    int currentAfter;
  };
  const std::vector<Case> cases{
      {1, 1, {{"C:\\F1", "B1", "Up to 1"}}, 1},
      {3, 2, {{"C:\\F1", "B1", "Up to 1"}, {"C:\\F3", "B3", "Up to 3"}}, 2},
      {3, 3, {{"C:\\F1", "B1", "Up to 1"}, {"C:\\F2", "B2", "Up to 2"}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    fillRestoration(c.rows);
    restoration.SetRow(c.current);
    list.deleteButtonClick(&restoration);
    EXPECT_EQ(dataRows(restoration), c.left);
    EXPECT_EQ(restoration.Row(), c.currentAfter);
  }
}

TEST_F(RestorationListTest, CopyRowLeavesColumnZero) {
  fillRestoration(2);
  restoration.SetCells(0, 2, "handle");
  list.copyRow(1);
  EXPECT_EQ(restoration.Rows(2), (std::vector<std::string>{"handle", "C:\\F1", "B1", "Up to 1"}));
}

}  // namespace
