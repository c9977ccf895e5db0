/*
 * Checks a string grid that grows by keyboard, inserts and deletes rows around the current one,
 * and keeps one settings object per column. Tab in the last cell appends a row, calls OnNewRow
 * while the old row is still current, and then moves on. Growing past the grid's height calls
 * OnTooMuchrows once and sets a latch that holds back further calls until an append finds that the
 * rows fit again. The fixture supplies the grid, and its helpers reach the last cell and number
 * the rows.
 */
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/Impstringgrid.h"

namespace {

// Set up like the main window's restoration grid: 4 columns, 16-pixel rows,
// 133 pixels high, Tab moving between cells, one data row.
class ImpGrid : public testing::Test {
 protected:
  ImpGrid() {
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.SetDefaultRowHeight(16);
    grid.SetHeight(133);
    grid.SetClientHeight(129);
    grid.SetOptions(grid.Options() | goTabs);
  }

  void goToLastCell() {
    grid.SetRow(grid.RowCount() - 1);
    grid.SetCol(grid.ColCount() - 1);
  }

  void tabInLastCell() {
    // Needed before each Tab, because the previous one moved the current cell to column 1 of the
    // new row.
    goToLastCell();
    grid.KeyDown(vkTab, 0);
  }

  // Rows 1.. get "r1", "r2", ... in column 1.
  void numberRows(int count) {
    // The rows must exist before their cells are filled; the extra one is the title row.
    grid.SetRowCount(count + 1);
    for (int r = 1; r <= count; ++r) grid.SetCells(1, r, "r" + std::to_string(r));
  }

  std::vector<std::string> column1() const {
    std::vector<std::string> texts;
    for (int r = 1; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(1, r));
    return texts;
  }

  TImpStringgrid grid;
};

TEST_F(ImpGrid, StartsWithFiveColumnsAndTheLatchClear) {
  // A grid of its own, as the fixture has already changed the column count of the shared one.
  TImpStringgrid fresh;
  EXPECT_EQ(fresh.Columns().Count(), 5);
  EXPECT_EQ(fresh.Columns().Grid(), &fresh);
  EXPECT_FALSE(fresh.tooManyRowsReported());
}

struct TabCase {
  const char* name;
  TGridCoord from;  // in a grid of 4 columns and 3 rows
  TShiftState shift;
  int expectedRowCount;
  TGridCoord expectedCell;
};

class ImpGridTab : public ImpGrid, public testing::WithParamInterface<TabCase> {};

TEST_P(ImpGridTab, AppendsARowOnlyForTabWithoutShiftOrAltInTheLastCell) {
  const TabCase& c = GetParam();
  grid.SetRowCount(3);
  grid.SetCol(c.from.X);
  grid.SetRow(c.from.Y);
  int newRows = 0;
  int tooMany = 0;
  grid.OnNewRow = [&](TObject*) { ++newRows; };
  grid.OnTooMuchrows = [&](TObject*) { ++tooMany; };

  grid.KeyDown(vkTab, c.shift);

  // Either 0 or 1, and also the number of OnNewRow calls expected. Four rows take 4 x 17 = 68 of
  // 133 pixels, so the other event must stay silent.
  const int appended = c.expectedRowCount - 3;
  EXPECT_EQ(grid.RowCount(), c.expectedRowCount);
  EXPECT_EQ(newRows, appended);
  EXPECT_EQ(tooMany, 0);
  EXPECT_EQ((TGridCoord{grid.Col(), grid.Row()}), c.expectedCell);
}

// Column 0 is fixed, so Tab from {3, 2} lands in {1, 3}, the first free cell of the appended row.
// Ctrl lets the row be appended but suppresses the move, while Shift or Alt prevents the
// appending.
const TabCase tabCases[] = {
    {"TabInTheLastCellMovesIntoTheNewRow", {3, 2}, 0, 4, {1, 3}},
    {"CtrlTabInTheLastCellAppendsButStays", {3, 2}, ssCtrl, 4, {3, 2}},
    {"ShiftTabInTheLastCell", {3, 2}, ssShift, 3, {2, 2}},
    {"AltTabInTheLastCell", {3, 2}, ssAlt, 3, {3, 2}},
    {"CtrlShiftTabInTheLastCell", {3, 2}, ssCtrl | ssShift, 3, {3, 2}},
    {"TabInTheLastColumnOfAnotherRow", {3, 1}, 0, 3, {1, 2}},
    {"TabInAnotherColumnOfTheLastRow", {2, 2}, 0, 3, {3, 2}},
};

INSTANTIATE_TEST_SUITE_P(Keys, ImpGridTab, testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImpGrid, WithoutANewRowHandlerTheAppendedRowIsEmpty) {
  grid.SetCells(0, 1, "marker");
  grid.SetCells(3, 1, "All");

  tabInLastCell();

  EXPECT_EQ(grid.Rows(2), std::vector<std::string>(4));
  EXPECT_EQ(grid.Cells(3, 1), "All");
}

TEST_F(ImpGrid, TheNewRowHandlerFillsTheRowBelowTheCurrentOne) {
  grid.SetCells(1, 1, "c:\\");
  // Runs between appending and moving: the count is already 3 but the current row is still 1. A
  // handler must therefore address the new row as Row() + 1.
  grid.OnNewRow = [&](TObject* sender) {
    EXPECT_EQ(sender, &grid);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Row(), 1);
    grid.SetRows(grid.Row() + 1, grid.Rows(grid.Row()));
  };

  tabInLastCell();

  EXPECT_EQ(grid.Cells(1, 2), "c:\\");
  EXPECT_EQ(grid.Row(), 2);
}

// Appends by Tab in the last cell; rows fit while RowCount x 17 <= Height.
TEST_F(ImpGrid, TooManyRowsIsReportedOnceUntilTheRowsFitAgain) {
  int reports = 0;
  grid.OnTooMuchrows = [&](TObject* sender) {
    EXPECT_EQ(sender, &grid);
    ++reports;
  };
  grid.SetRowCount(7);

  tabInLastCell();  // 7 -> 8: 136 > 133
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(grid.tooManyRowsReported());
  EXPECT_EQ(grid.RowCount(), 8);

  tabInLastCell();  // 8 -> 9
  EXPECT_EQ(reports, 1);

  // Raising the height makes room again, but the latch is checked only after the next append,
  // where 10 rows fit. The height then goes back, so that row 11 is too much and gives a second
  // report.
  grid.SetHeight(200);
  tabInLastCell();  // 9 -> 10: 170 <= 200
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(grid.tooManyRowsReported());

  grid.SetHeight(133);
  tabInLastCell();  // 10 -> 11
  EXPECT_EQ(reports, 2);
}

TEST_F(ImpGrid, CtrlTabAppendingARowThatNoLongerFitsReportsItAndStays) {
  int reports = 0;
  grid.OnTooMuchrows = [&](TObject* sender) {
    EXPECT_EQ(sender, &grid);
    ++reports;
  };
  grid.SetRowCount(7);
  goToLastCell();

  grid.KeyDown(vkTab, ssCtrl);  // 7 -> 8: 136 > 133

  EXPECT_EQ(reports, 1);
  EXPECT_EQ(grid.RowCount(), 8);
  EXPECT_EQ((TGridCoord{grid.Col(), grid.Row()}), (TGridCoord{3, 6}));
}

TEST_F(ImpGrid, TheRowThatStillFitsIsNotReported) {
  int reports = 0;
  grid.OnTooMuchrows = [&](TObject*) { ++reports; };
  grid.SetRowCount(6);

  tabInLastCell();  // 6 -> 7: 119 <= 133

  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(grid.tooManyRowsReported());
}

// The latch records that the limit was passed, not that someone was told. A handler attached later
// therefore hears nothing of the next row that does not fit.
TEST_F(ImpGrid, TheLatchIsSetAlsoWithoutAHandler) {
  int reports = 0;
  grid.SetRowCount(7);
  tabInLastCell();
  EXPECT_TRUE(grid.tooManyRowsReported());

  grid.OnTooMuchrows = [&](TObject*) { ++reports; };
  tabInLastCell();
  EXPECT_EQ(reports, 0);
}

// Inserting is not the same as tabbing into a new row: OnNewRow stays silent and the current
// column is kept.
TEST_F(ImpGrid, InsertRowBelowTheLastRowAppendsAnEmptyCurrentRow) {
  numberRows(3);
  grid.SetCol(2);
  grid.SetRow(3);
  bool newRowFired = false;
  grid.OnNewRow = [&](TObject*) { newRowFired = true; };

  grid.InsertRowBelow();

  EXPECT_EQ(column1(), (std::vector<std::string>{"r1", "r2", "r3", ""}));
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_FALSE(newRowFired);
}

TEST_F(ImpGrid, InsertRowBelowAMiddleRowMovesTheLaterRowsDown) {
  numberRows(3);
  // Text in the fixed column has to travel with its row, here from row 3 to row 4.
  grid.SetCells(0, 3, "fixed");
  grid.SetRow(1);

  grid.InsertRowBelow();

  EXPECT_EQ(column1(), (std::vector<std::string>{"r1", "", "r2", "r3"}));
  EXPECT_EQ(grid.Rows(2), std::vector<std::string>(4));
  EXPECT_EQ(grid.Cells(0, 4), "fixed");
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(ImpGrid, InsertRowsBelowPutsABlockInOrderAndMakesItsLastRowCurrent) {
  numberRows(3);
  grid.SetCells(0, 3, "fixed");
  grid.SetRow(1);

  // Rows may have the wrong length for four columns: short ones are filled up with empty cells,
  // and the fifth text of the last one is dropped. Three rows below row 1 become rows 2 to 4, so
  // the old row 3 ends at 6.
  grid.InsertRowsBelow({{"", "a", "x"}, {"", "b"}, {"", "c", "y", "z", "dropped"}});

  EXPECT_EQ(column1(), (std::vector<std::string>{"r1", "a", "b", "c", "r2", "r3"}));
  EXPECT_EQ(grid.Rows(4), (std::vector<std::string>{"", "c", "y", "z"}));
  EXPECT_EQ(grid.Cells(0, 6), "fixed");
  EXPECT_EQ(grid.Row(), 4);
}

TEST_F(ImpGrid, RowsReadBelowBeforeAFailureArePutInAndTheFailureGoesOn) {
  numberRows(3);
  grid.SetRow(2);
  int layoutChanges = 0;
  grid.OnChanged = [&](TGridChange what) { layoutChanges += what == TGridChange::Layout; };

  // Each call of newRow starts another row and hands out its cells for direct writing. The
  // exception comes after the second row was begun, so both rows must be in the grid before it
  // reaches the caller, with one layout change for the pair.
  EXPECT_THROW(grid.ReadRowsBelow([](const TStringGrid::TNewRow& newRow) {
    newRow()[1] = "a";
    const std::span<std::string> cut = newRow();
    cut[1] = "b";
    cut[3] = "z";
    throw std::runtime_error("cut");
  }),
               std::runtime_error);

  EXPECT_EQ(column1(), (std::vector<std::string>{"r1", "r2", "a", "b", "r3"}));
  EXPECT_EQ(grid.Rows(4), (std::vector<std::string>{"", "b", "", "z"}));
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(layoutChanges, 1);
}

TEST_F(ImpGrid, ReadingNoRowsBelowChangesNothing) {
  numberRows(2);
  grid.SetRow(1);
  bool changed = false;
  // Attached after the setup, whose own changes would otherwise set the flag.
  grid.OnChanged = [&](TGridChange) { changed = true; };

  grid.ReadRowsBelow([](const TStringGrid::TNewRow&) {});

  EXPECT_EQ(column1(), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_FALSE(changed);
}

struct DeleteCase {
  const char* name;
  int current;
  int index;
  std::vector<std::string> expectedRows;
  int expectedCurrent;
};

class ImpGridDelete : public ImpGrid, public testing::WithParamInterface<DeleteCase> {};

// The row number is kept, not the row's contents: with row 3 current, deleting row 1 leaves 3
// current, which now shows r4. Only when the current row is the deleted last one does the number
// drop, from 4 to 3.
TEST_P(ImpGridDelete, KeepsTheCurrentRowNumberInRange) {
  const DeleteCase& c = GetParam();
  numberRows(4);
  grid.SetRow(c.current);

  grid.DeleteGridRow(c.index);

  EXPECT_EQ(column1(), c.expectedRows);
  EXPECT_EQ(grid.Row(), c.expectedCurrent);
}

const DeleteCase deleteCases[] = {
    {"TheCurrentLastRow", 4, 4, {"r1", "r2", "r3"}, 3},
    {"TheCurrentMiddleRow", 2, 2, {"r1", "r3", "r4"}, 2},
    {"ARowAboveTheCurrentRow", 3, 1, {"r2", "r3", "r4"}, 3},
    {"ARowBelowTheCurrentRow", 2, 4, {"r1", "r2", "r3"}, 2},
    {"TheLastRowBelowTheCurrentLastButOne", 3, 4, {"r1", "r2", "r3"}, 3},
};

INSTANTIATE_TEST_SUITE_P(Rows, ImpGridDelete, testing::ValuesIn(deleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImpGrid, FewerColumnsDiscardTheSettingsOfTheLastOnes) {
  TImpStringgrid fresh;
  fresh.Columns().Items(4).Title().SetCaption("gone");
  fresh.Columns().Items(3).Title().SetCaption("kept");

  fresh.SetColCount(4);
  EXPECT_EQ(fresh.Columns().Count(), 4);
  // Growing again must create a new column in the last place; the caption set there before must
  // not return.
  fresh.SetColCount(5);

  EXPECT_EQ(fresh.Columns().Items(3).Title().Caption(), "kept");
  EXPECT_EQ(fresh.Columns().Items(4).ExplicitValues(), 0);
  EXPECT_EQ(fresh.Columns().Items(4).Title().Caption(), "");
}

TEST_F(ImpGrid, MoreColumnsAddColumnsWithDefaultSettings) {
  grid.SetColCount(2);
  grid.Columns().Items(1).SetButtonStyle(cbsEllipsis);

  grid.SetColCount(4);

  ASSERT_EQ(grid.Columns().Count(), 4);
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.Columns().Items(1).ButtonStyle(), cbsEllipsis);
  EXPECT_EQ(grid.Columns().Items(2).ButtonStyle(), cbsNone);
  EXPECT_EQ(grid.Columns().Items(3).ExplicitValues(), 0);
}

// The grid accepts no fewer than 2 columns here, so the settings list has to follow the count the
// grid really took, not the 1 that was asked for.
TEST_F(ImpGrid, ColumnsStayInStepWithACountTheGridRaises) {
  grid.SetColCount(1);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.Columns().Count(), 2);
}

TEST_F(ImpGrid, ColumnsStayInStepWhenSetThroughTheBaseGrid) {
  // The call through the base type must still reach the settings list, so that code knowing only
  // TStringGrid cannot bring the two out of step.
  TStringGrid& base = grid;
  base.SetColCount(7);
  EXPECT_EQ(grid.Columns().Count(), 7);
}

TEST_F(ImpGrid, VeryManyAppendedRowsKeepTheirTextsAndTheCurrentRowInView) {
  constexpr int rows = 3000;
  grid.OnNewRow = [&](TObject*) {
    const int added = grid.Row() + 1;
    grid.SetCells(1, added, "r" + std::to_string(added));
  };
  grid.SetCells(1, 1, "r1");
  for (int r = 2; r <= rows; ++r) {
    tabInLastCell();
    // Fatal checks end the test at the first wrong row instead of repeating the failure for
    // thousands of others.
    ASSERT_EQ(grid.Row(), r);
    ASSERT_LE(grid.TopRow(), grid.Row());
    ASSERT_LT(grid.Row(), grid.TopRow() + grid.VisibleRowCount());
  }

  ASSERT_EQ(grid.RowCount(), rows + 1);
  for (int r = 1; r <= rows; ++r) ASSERT_EQ(grid.Cells(1, r), "r" + std::to_string(r));
  // The last row sits at the bottom of the view: with 6 rows shown, the top row is 3000 - 6 + 1 =
  // 2995.
  EXPECT_EQ(grid.TopRow(), rows - grid.VisibleRowCount() + 1);

  grid.KeyDown(vkHome, ssCtrl);
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(ImpGrid, EllipsisClickNamesTheCurrentCell) {
  // No handler is set yet, and the call has to pass without one.
  grid.DoElippsisclicked();
  grid.SetRowCount(4);
  grid.SetRow(3);
  grid.SetCol(1);
  std::vector<std::string> clicks;
  grid.OnElippsisclicked = [&](TObject* sender, int col, int row) {
    EXPECT_EQ(sender, &grid);
    clicks.push_back(std::to_string(col) + "," + std::to_string(row));
  };

  grid.DoElippsisclicked();

  EXPECT_EQ(clicks, std::vector<std::string>{"1,3"});
}

}  // namespace
