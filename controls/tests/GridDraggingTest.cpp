/*
 * Checks the pixel arithmetic behind two mouse drags in a string grid: sizing a column by its
 * title line and dropping a row elsewhere. Tables of mouse positions run against one fixture with
 * fixed measures. Sizing takes two steps: columnSizingAt turns the press into a column and a grab
 * offset, and sizedColumnWidth turns that pair and later mouse positions into widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/GridDragging.h"

namespace {

// Set up like the restoration grid: columns of 21, 248, 180 and 64 pixels,
// rows of 16 pixels with 1-pixel lines, six data rows in view. The grid
// lines right of the columns are at x = 21, 270, 451 and 516; the title row
// with its line ends at y = 17.
class GridDragging : public testing::Test {
 protected:
  GridDragging() {
    grid.SetColCount(4);
    grid.SetRowCount(21);
    grid.SetDefaultRowHeight(16);
    grid.SetClientHeight(129);
    const int widths[] = {21, 248, 180, 64};
    for (int col = 0; col < 4; ++col) grid.SetColWidths(col, widths[col]);
  }

  TStringGrid grid;
};

struct SizingCase {
  const char* name;
  int x;
  int y;
  // Column and grab offset, which is the line's x minus the mouse x, or nullopt where nothing is
  // grabbed: x = 267 near the line at 270 gives {1, 3}.
  std::optional<TColumnSizing> expected;
};

class ColumnSizing : public GridDragging, public testing::WithParamInterface<SizingCase> {};

TEST_P(ColumnSizing, GrabsTheLineWithinThreePixelsInTheTitleRowOnly) {
  const SizingCase& c = GetParam();
  EXPECT_EQ(columnSizingAt(grid, c.x, c.y), c.expected);
}

const SizingCase sizingCases[] = {
    {"OnTheLine", 270, 5, TColumnSizing{1, 0}},
    {"ThreeLeftOfTheLine", 267, 5, TColumnSizing{1, 3}},
    {"ThreeRightOfTheLine", 273, 5, TColumnSizing{1, -3}},
    {"FourLeftOfTheLine", 266, 5, std::nullopt},
    {"FourRightOfTheLine", 274, 5, std::nullopt},
    {"TheFixedColumnsLine", 22, 0, TColumnSizing{0, -1}},
    {"TheLastColumnsLine", 516, 16, TColumnSizing{3, 0}},
    {"BelowTheTitleRow", 270, 17, std::nullopt},
    {"AboveTheGrid", 270, -1, std::nullopt},
    {"InsideATitle", 150, 5, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Lines, ColumnSizing, testing::ValuesIn(sizingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The width is mouse x plus grab offset minus the column's left edge at 22: 298 + 2 - 22 = 278. At
// x = 0 this would be -20, so the lower limit of 1 applies.
TEST_F(GridDragging, TheWidthFollowsTheMouseFromWhereTheLineWasGrabbedAndStaysPositive) {
  const TColumnSizing grabbed{1, 2};  // grabbed at x = 268
  EXPECT_EQ(sizedColumnWidth(grid, grabbed, 268), 248);
  EXPECT_EQ(sizedColumnWidth(grid, grabbed, 298), 278);
  EXPECT_EQ(sizedColumnWidth(grid, grabbed, 30), 10);
  EXPECT_EQ(sizedColumnWidth(grid, grabbed, 0), 1);
}

struct DropCase {
  const char* name;
  int topRow;
  int y;
  int expected;
};

class RowDrop : public GridDragging, public testing::WithParamInterface<DropCase> {};

TEST_P(RowDrop, LandsOnTheRowUnderTheMouseOrOneBeyondTheRowsShown) {
  const DropCase& c = GetParam();
  grid.SetTopRow(c.topRow);
  EXPECT_EQ(rowDropTarget(grid, c.y), c.expected);
}

// With top row 5, y = 60 lies (60 - 17) / 17 = 2 rows below it, on row 7. Results stay within rows
// 1 to 20, and at most one row above or below those shown.
const DropCase dropCases[] = {
    {"FirstRowShown", 1, 17, 1},
    {"LastPixelOfTheFirstRow", 1, 33, 1},
    {"ThirdRowShown", 5, 60, 7},
    {"LastRowShown", 1, 118, 6},
    {"BelowTheRowsShown", 1, 128, 7},
    {"FarBelowTheGrid", 1, 900, 7},
    {"OnTheTitleRowWhileScrolled", 5, 4, 4},
    {"AboveTheGridAtTheTop", 1, -20, 1},
    {"BelowTheGridAtTheBottom", 15, 500, 20},
};

INSTANTIATE_TEST_SUITE_P(Rows, RowDrop, testing::ValuesIn(dropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridDragging, AGridWhoseRowsAllFitDropsBelowThemOnItsLastRow) {
  grid.SetRowCount(3);
  EXPECT_EQ(rowDropTarget(grid, 120), 2);
}

// A row pitch of zero must not become a divisor. The expected row fits a pitch counted as one
// pixel, title row included: 1 + (5 - 1) / 1 = 5.
TEST_F(GridDragging, RowsWithoutHeightOrLinesStillGiveATarget) {
  grid.SetDefaultRowHeight(0);
  grid.SetGridLineWidth(0);
  EXPECT_EQ(rowDropTarget(grid, 5), 5);
  EXPECT_EQ(columnSizingAt(grid, 21, 0), (TColumnSizing{0, 0}));
}

}  // namespace
