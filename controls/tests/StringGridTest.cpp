#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/StringGrid.h"

namespace {

// Fills every cell with "c,r" so that moved texts can be recognised.
void fillWithCoordinates(TStringGrid& grid) {
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
  }
}

std::vector<std::string> column(const TStringGrid& grid, int c) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(c, r));
  return texts;
}

TEST(StringGridModel, StartsWithTheDefaultsOfTheStringGrid) {
  TStringGrid grid;
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.DefaultRowHeight(), 24);
  EXPECT_EQ(grid.GridLineWidth(), 1);
  EXPECT_EQ(grid.DefaultColWidth(), 64);
  EXPECT_EQ(grid.ColWidths(4), 64);
  EXPECT_EQ(grid.Color(), clWindow);
  EXPECT_EQ(grid.FixedColor(), clBtnFace);
  EXPECT_EQ(grid.Options() & goTabs, 0);
}

TEST(StringGridModel, ChangingTheCountsKeepsTheTextsOfTheRemainingCells) {
  TStringGrid grid;
  fillWithCoordinates(grid);

  grid.SetRowCount(7);
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cells(2, 4), "2,4");
  EXPECT_EQ(grid.Cells(2, 6), "");
  EXPECT_EQ(grid.Rows(4), (std::vector<std::string>{"0,4", "1,4", "2,4"}));

  grid.SetRowCount(3);
  grid.SetColCount(5);
  grid.SetRowCount(5);
  EXPECT_EQ(grid.Rows(2), (std::vector<std::string>{"0,2", "1,2", "2,2", "", ""}));
  EXPECT_EQ(grid.Rows(3), (std::vector<std::string>(5)));
}

TEST(StringGridModel, CountsBelowTwoKeepOneFixedAndOneEditableLine) {
  TStringGrid grid;
  grid.SetRow(4);
  grid.SetCol(4);
  grid.SetRowCount(0);
  grid.SetColCount(1);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
}

TEST(StringGridModel, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
  TStringGrid grid;
  grid.SetCells(5, 1, "x");
  grid.SetCells(1, -1, "x");
  grid.SetRows(5, {"x"});
  EXPECT_EQ(grid.Cells(5, 1), "");
  EXPECT_EQ(grid.Cells(1, 5), "");
  EXPECT_EQ(grid.Rows(-1), std::vector<std::string>(5));
}

TEST(StringGridModel, AssigningARowCopiesTextsAndEmptiesTheRest) {
  TStringGrid grid;
  fillWithCoordinates(grid);

  grid.SetRows(1, grid.Rows(3));
  EXPECT_EQ(grid.Rows(1), grid.Rows(3));

  grid.SetRows(2, {"a", "b"});
  EXPECT_EQ(grid.Rows(2), (std::vector<std::string>{"a", "b", "", "", ""}));

  grid.SetRows(2, {"a", "b", "c", "d", "e", "f"});
  EXPECT_EQ(grid.Rows(2), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(StringGridModel, CurrentCellStaysOutsideTheFixedLines) {
  TStringGrid grid;
  grid.SetCol(3);
  grid.SetRow(2);
  EXPECT_EQ(grid.Col(), 3);

  grid.SetRow(0);
  grid.SetCol(0);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);

  grid.SetRow(9);
  grid.SetCol(9);
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.Col(), 4);
}

TEST(StringGridModel, ReportsOnlyRealChanges) {
  TStringGrid grid;
  std::vector<TGridChange> changes;
  grid.OnChanged = [&](TGridChange what) { changes.push_back(what); };

  grid.SetCells(1, 1, "a");
  grid.SetCells(1, 1, "a");
  grid.SetRow(1);
  grid.SetRow(2);
  grid.Font().SetSize(10);
  grid.SetRowCount(5);

  EXPECT_EQ(changes, (std::vector<TGridChange>{TGridChange::Cells, TGridChange::CurrentCell, TGridChange::Layout}));
}

struct KeyCase {
  const char* name;
  TGridCoord from;
  TKey key;
  TShiftState shift;
  TGridCoord expected;
};

class StringGridKeys : public testing::TestWithParam<KeyCase> {};

// A 4 x 6 grid with Tab navigation, 3 rows in view.
TEST_P(StringGridKeys, MoveTheCurrentCell) {
  const KeyCase& c = GetParam();
  TStringGrid grid;
  grid.SetColCount(4);
  grid.SetRowCount(6);
  grid.SetOptions(grid.Options() | goTabs);
  grid.SetDefaultRowHeight(16);
  grid.SetClientHeight(4 * 17);
  grid.SetCol(c.from.X);
  grid.SetRow(c.from.Y);

  grid.KeyDown(c.key, c.shift);

  EXPECT_EQ((TGridCoord{grid.Col(), grid.Row()}), c.expected);
}

const KeyCase keyCases[] = {
    {"TabToTheNextCell", {1, 2}, vkTab, 0, {2, 2}},
    {"TabFromTheEndOfARowToTheNextRow", {3, 2}, vkTab, 0, {1, 3}},
    {"TabFromTheLastCellWrapsToTheFirst", {3, 5}, vkTab, 0, {1, 1}},
    {"ShiftTabToThePreviousCell", {2, 2}, vkTab, ssShift, {1, 2}},
    {"ShiftTabFromTheStartOfARowToThePreviousRow", {1, 3}, vkTab, ssShift, {3, 2}},
    {"ShiftTabFromTheFirstCellWrapsToTheLast", {1, 1}, vkTab, ssShift, {3, 5}},
    {"CtrlTabStays", {3, 2}, vkTab, ssCtrl, {3, 2}},
    {"AltTabStays", {1, 2}, vkTab, ssAlt, {1, 2}},
    {"CtrlShiftTabStays", {2, 2}, vkTab, ssCtrl | ssShift, {2, 2}},
    {"LeftStopsAtTheFirstColumn", {1, 2}, vkLeft, 0, {1, 2}},
    {"Right", {1, 2}, vkRight, 0, {2, 2}},
    {"RightStopsAtTheLastColumn", {3, 2}, vkRight, 0, {3, 2}},
    {"UpStopsAtTheFirstRow", {2, 1}, vkUp, 0, {2, 1}},
    {"Down", {2, 1}, vkDown, 0, {2, 2}},
    {"DownStopsAtTheLastRow", {2, 5}, vkDown, 0, {2, 5}},
    {"PageDownByTheRowsInView", {2, 1}, vkNext, 0, {2, 4}},
    {"PageDownStopsAtTheLastRow", {2, 4}, vkNext, 0, {2, 5}},
    {"PageUpStopsAtTheFirstRow", {2, 3}, vkPrior, 0, {2, 1}},
    {"HomeToTheFirstColumn", {3, 3}, vkHome, 0, {1, 3}},
    {"EndToTheLastColumn", {1, 3}, vkEnd, 0, {3, 3}},
    {"CtrlHomeToTheFirstRow", {3, 3}, vkHome, ssCtrl, {3, 1}},
    {"CtrlEndToTheLastRow", {2, 2}, vkEnd, ssCtrl, {2, 5}},
    {"OtherKeysDoNothing", {2, 2}, vkReturn, 0, {2, 2}},
};

INSTANTIATE_TEST_SUITE_P(Navigation, StringGridKeys, testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringGridModel, TabDoesNotMoveWithoutTheTabsOption) {
  TStringGrid grid;
  grid.KeyDown(vkTab, 0);
  EXPECT_EQ(grid.Col(), 1);
}

struct MoveCase {
  const char* name;
  int from;
  int to;
  int current;
  std::vector<std::string> expectedOrder;  // column 0 after the move
  int expectedCurrent;
};

class StringGridMoveRow : public testing::TestWithParam<MoveCase> {};

TEST_P(StringGridMoveRow, ShiftsTheRowsBetweenAndTheCurrentRowFollowsItsTexts) {
  const MoveCase& c = GetParam();
  TStringGrid grid;
  grid.SetRowCount(6);
  fillWithCoordinates(grid);
  grid.SetRow(c.current);
  std::vector<std::string> moves;
  grid.OnRowMoved = [&](TObject* sender, int from, int to) {
    EXPECT_EQ(sender, &grid);
    moves.push_back(std::to_string(from) + ">" + std::to_string(to));
  };

  grid.MoveRow(c.from, c.to);

  EXPECT_EQ(column(grid, 0), c.expectedOrder);
  EXPECT_EQ(grid.Cells(3, c.to), "3," + std::to_string(c.from));
  EXPECT_EQ(grid.Row(), c.expectedCurrent);
  EXPECT_EQ(moves, std::vector<std::string>{std::to_string(c.from) + ">" + std::to_string(c.to)});
}

const MoveCase moveCases[] = {
    {"DownTheMovedRowIsCurrent", 1, 4, 1, {"0,0", "0,2", "0,3", "0,4", "0,1", "0,5"}, 4},
    {"DownPastTheCurrentRow", 1, 4, 3, {"0,0", "0,2", "0,3", "0,4", "0,1", "0,5"}, 2},
    {"UpPastTheCurrentRow", 5, 2, 3, {"0,0", "0,1", "0,5", "0,2", "0,3", "0,4"}, 4},
    {"UpOutsideTheCurrentRow", 3, 2, 5, {"0,0", "0,1", "0,3", "0,2", "0,4", "0,5"}, 5},
};

INSTANTIATE_TEST_SUITE_P(Rows, StringGridMoveRow, testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringGridModel, DeleteRowDropsTheRowWithoutAMoveEvent) {
  TStringGrid grid;
  fillWithCoordinates(grid);
  bool moved = false;
  grid.OnRowMoved = [&](TObject*, int, int) { moved = true; };

  grid.DeleteRow(2);

  EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"1,0", "1,1", "1,3", "1,4"}));
  EXPECT_FALSE(moved);
}

TEST(StringGridModel, DeleteRowKeepsTheLastEditableRow) {
  TStringGrid grid;
  grid.SetRowCount(2);
  grid.SetCells(1, 1, "c:\\");
  grid.DeleteRow(1);
  grid.DeleteRow(7);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cells(1, 1), "c:\\");
}

// 16-pixel rows with 1-pixel lines in a client area of 133 pixels: the
// title row and 6 rows fit wholly.
class StringGridScrolling : public testing::Test {
 protected:
  StringGridScrolling() {
    grid.SetDefaultRowHeight(16);
    grid.SetClientHeight(133);
    grid.SetRowCount(30);
  }

  TStringGrid grid;
};

TEST_F(StringGridScrolling, CountsTheRowsThatFitWholly) {
  EXPECT_EQ(grid.VisibleRowCount(), 6);
  grid.SetClientHeight(10);
  EXPECT_EQ(grid.VisibleRowCount(), 1);
}

TEST_F(StringGridScrolling, KeepsTheCurrentRowInView) {
  grid.SetRow(20);
  EXPECT_EQ(grid.TopRow(), 15);
  grid.SetRow(16);
  EXPECT_EQ(grid.TopRow(), 15);
  grid.SetRow(3);
  EXPECT_EQ(grid.TopRow(), 3);
}

TEST_F(StringGridScrolling, ScrollIntoViewMovesAsLittleAsNeededAndLeavesTheCurrentCell) {
  grid.ScrollIntoView(20);
  EXPECT_EQ(grid.TopRow(), 15);
  grid.ScrollIntoView(16);
  EXPECT_EQ(grid.TopRow(), 15);
  grid.ScrollIntoView(3);
  EXPECT_EQ(grid.TopRow(), 3);
  grid.ScrollIntoView(100);
  EXPECT_EQ(grid.TopRow(), 24);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(StringGridScrolling, TopRowStaysWhereTheLastRowIsAtTheBottom) {
  grid.SetTopRow(100);
  EXPECT_EQ(grid.TopRow(), 24);
  grid.SetTopRow(0);
  EXPECT_EQ(grid.TopRow(), 1);
  grid.SetRow(29);
  grid.SetRowCount(10);
  EXPECT_EQ(grid.TopRow(), 4);
}

TEST_F(StringGridScrolling, ScrollingLeavesTheCurrentCell) {
  grid.SetTopRow(10);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(StringGridScrolling, CellRectsFollowTheScrolling) {
  grid.SetColWidths(0, 21);
  grid.SetTopRow(10);

  EXPECT_EQ(grid.CellRect(0, 0), (TRect{0, 0, 21, 16}));
  EXPECT_EQ(grid.CellRect(2, 10), (TRect{87, 17, 151, 33}));
  EXPECT_EQ(grid.CellRect(1, 16), (TRect{22, 119, 86, 135}));
  EXPECT_TRUE(grid.CellRect(1, 9).isEmpty());
  EXPECT_TRUE(grid.CellRect(1, 17).isEmpty());
  EXPECT_TRUE(grid.CellRect(5, 10).isEmpty());
}

TEST_F(StringGridScrolling, MouseCoordFindsTheCellUnderAPoint) {
  grid.SetColWidths(0, 21);
  grid.SetTopRow(10);

  EXPECT_EQ(grid.MouseCoord(0, 0), (TGridCoord{0, 0}));
  EXPECT_EQ(grid.MouseCoord(21, 16), (TGridCoord{0, 0}));
  EXPECT_EQ(grid.MouseCoord(22, 17), (TGridCoord{1, 10}));
  EXPECT_EQ(grid.MouseCoord(90, 130), (TGridCoord{2, 16}));
  EXPECT_EQ(grid.MouseCoord(-1, 20), TGridCoord{});
  EXPECT_EQ(grid.MouseCoord(21 + 4 * 65 + 1, 20), TGridCoord{});
}

}  // namespace
