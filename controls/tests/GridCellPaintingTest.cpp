#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CellPainting.h"
#include "controls/Impstringgrid.h"

namespace {

constexpr TColor yellow = 0x00FFFF;
const TRect cell{22, 17, 86, 33};

// Column 1 with its own colour, right-aligned cells, a bold centred title.
class GridCellPainting : public testing::Test {
 protected:
  GridCellPainting() {
    TImpColumn& column = grid.Columns().Items(1);
    column.SetColor(yellow);
    column.SetAlignment(taRightJustify);
    column.Title().SetAlignment(taCenter);
    column.Title().Font().SetStyle(fsBold);
    grid.SetCells(1, 0, "cell text");
    grid.SetCells(1, 2, "c:\\");
    grid.SetCells(0, 2, "2");
  }

  TImpStringgrid grid;
};

TEST_F(GridCellPainting, ADataCellUsesTheColumnsFontColourAndAlignment) {
  const TCellPaint paint = cellPaint(grid, 1, 2, cell);

  EXPECT_FALSE(paint.fillOnly);
  EXPECT_EQ(paint.brushColor, yellow);
  EXPECT_EQ(paint.font, grid.Columns().Items(1).Font());
  EXPECT_EQ(paint.texts, (std::vector<TCellText>{{cell, 2, 2, "c:\\", taRightJustify}}));
  EXPECT_FALSE(paint.raisedEdge);
}

TEST_F(GridCellPainting, AFixedDataCellUsesTheTitleInsideAOnePixelBorder) {
  grid.Columns().Items(0).SetAlignment(taCenter);
  grid.Columns().Items(0).Title().SetAlignment(taRightJustify);

  const TCellPaint paint = cellPaint(grid, 0, 2, cell);

  EXPECT_EQ(paint.brushColor, clBtnFace);
  EXPECT_EQ(paint.font, grid.Columns().Items(0).Title().Font());
  EXPECT_EQ(paint.texts, (std::vector<TCellText>{{{23, 18, 85, 32}, 1, 1, "2", taCenter}}));
  EXPECT_TRUE(paint.raisedEdge);
}

struct HeaderCase {
  const char* name;
  bool SetCaption;
  std::string caption;
  std::string shown;
};

class GridHeaderPainting : public GridCellPainting, public testing::WithParamInterface<HeaderCase> {};

TEST_P(GridHeaderPainting, ShowsTheExplicitCaptionOverTheCellText) {
  const HeaderCase& c = GetParam();
  if (c.SetCaption) grid.Columns().Items(1).Title().SetCaption(c.caption);

  const TCellPaint paint = cellPaint(grid, 1, 0, cell);

  EXPECT_EQ(paint.brushColor, clBtnFace);
  EXPECT_EQ(paint.font.Style(), fsBold);
  EXPECT_EQ(paint.texts, (std::vector<TCellText>{{cell.inflated(-1), 1, 1, "cell text", taRightJustify},
                                                 {cell, 1, 1, c.shown, taCenter}}));
  EXPECT_TRUE(paint.raisedEdge);
}

const HeaderCase headerCases[] = {
    {"NoCaption", false, "", "cell text"},
    {"Caption", true, "Subfolders", "Subfolders"},
    {"EmptyCaption", true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Captions, GridHeaderPainting, testing::ValuesIn(headerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridCellPainting, WhileLoadingACellShowsOnlyTheGridColour) {
  grid.SetColor(clWhite);
  grid.SetLoading(true);

  const TCellPaint paint = cellPaint(grid, 1, 0, cell);

  EXPECT_TRUE(paint.fillOnly);
  EXPECT_EQ(paint.brushColor, clWhite);
  EXPECT_TRUE(paint.texts.empty());
  EXPECT_FALSE(paint.raisedEdge);
}

struct OriginCase {
  const char* name;
  int textWidth;
  TAlignment alignment;
  TPoint expected;
};

class GridCellTextOrigin : public testing::TestWithParam<OriginCase> {};

// The cell spans x 10..110 (100 pixels); dx 2, dy 3.
TEST_P(GridCellTextOrigin, PlacesTheTextByItsAlignment) {
  const OriginCase& c = GetParam();
  EXPECT_EQ(cellTextOrigin({10, 20, 110, 44}, 2, 3, c.textWidth, c.alignment), c.expected);
}

const OriginCase originCases[] = {
    {"Left", 30, taLeftJustify, {12, 23}},
    {"RightIgnoresDx", 30, taRightJustify, {77, 23}},
    {"Centred", 30, taCenter, {45, 23}},
    {"CentredOddWidth", 31, taCenter, {45, 23}},
    {"CentredWiderThanTheCell", 120, taCenter, {0, 23}},
    {"RightWiderThanTheCell", 120, taRightJustify, {-13, 23}},
};

INSTANTIATE_TEST_SUITE_P(Alignments, GridCellTextOrigin, testing::ValuesIn(originCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
