#include <gtest/gtest.h>

#include "controls/TextBitmap_win.h"
#include "controls/WriteCellText_win.h"
#include "tests/support/TestBitmap_win.h"
#include "platform/FontHandles_win.h"

namespace {

constexpr COLORREF untouched = RGB(255, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF silver = RGB(192, 192, 192);
constexpr TRect cell{10, 10, 60, 26};

bool isInk(COLORREF color) { return GetRValue(color) < 128 && GetGValue(color) < 128 && GetBValue(color) < 128; }

// Black text in the grid's font on a white brush, around it a colour no cell uses.
class WriteCellTextOnTrueColour : public testing::Test {
 protected:
  WriteCellTextOnTrueColour() : target(120, 40) {
    target.fill(untouched);
    SelectObject(target.dc(), fontHandle(TFont()));
    SetTextColor(target.dc(), RGB(0, 0, 0));
  }

  // The leftmost and rightmost columns of the cell holding ink, or -1.
  std::pair<int, int> inkColumns() const {
    int first = -1;
    int last = -1;
    for (int x = cell.Left; x < cell.Right; ++x) {
      for (int y = cell.Top; y < cell.Bottom; ++y) {
        if (!isInk(target.pixel(x, y))) continue;
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }

  TestBitmap target;
};

TEST_F(WriteCellTextOnTrueColour, FillsTheCellAndKeepsALongTextInsideIt) {
  WriteCellText(target.dc(), white, cell, 2, 2, "MMMMMMMMMMMMMMMM", taLeftJustify);
  int outside = 0;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      const bool inCell = x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom;
      if (!inCell && target.pixel(x, y) != untouched) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(target.pixel(cell.Left, cell.Top), white);
  EXPECT_EQ(target.pixel(cell.Right - 1, cell.Bottom - 1), white);
  const auto [first, last] = inkColumns();
  EXPECT_GE(first, cell.Left + 2);
  EXPECT_GE(last, cell.Right - 2);
}

// Placed at dx, the text would run past the cell's right edge.
TEST_F(WriteCellTextOnTrueColour, RightAlignedTextEndsThreePixelsBeforeTheEdgeWhateverDxSays) {
  WriteCellText(target.dc(), white, cell, 20, 2, "Subfolders", taRightJustify);
  const int last = inkColumns().second;
  EXPECT_LE(last, cell.Right - 4);
  EXPECT_GE(last, cell.Right - 8);
}

TEST(WriteCellTextOnADitheringDevice, DrawsThroughTheSharedBitmapWhichOnlyGrows) {
  const HDC mono = CreateCompatibleDC(nullptr);
  const HBITMAP plane = CreateBitmap(300, 60, 1, 1, nullptr);
  const HGDIOBJ original = SelectObject(mono, plane);
  PatBlt(mono, 0, 0, 300, 60, WHITENESS);
  SelectObject(mono, fontHandle(TFont()));
  SetTextColor(mono, RGB(0, 0, 0));
  ASSERT_NE(GetNearestColor(mono, silver), silver);

  const SIZE before = textBitmap().size();
  WriteCellText(mono, silver, {0, 0, 250, 40}, 2, 2, "Subfolders", taLeftJustify);
  const SIZE grown = textBitmap().size();
  EXPECT_GE(grown.cx, std::max<LONG>(before.cx, 250));
  EXPECT_GE(grown.cy, std::max<LONG>(before.cy, 40));
  {
    // The cell was drawn in the bitmap: silver with ink, and copied onto the target.
    const TTextBitmap::Canvas drawn = textBitmap().canvas(0, 0);
    EXPECT_EQ(GetPixel(drawn.dc, 249, 39), silver);
    int ink = 0;
    for (int x = 0; x < 80; ++x) {
      for (int y = 0; y < 20; ++y) ink += isInk(GetPixel(drawn.dc, x, y)) ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
  }
  EXPECT_NE(GetPixel(mono, 100, 20), GetPixel(mono, 260, 20));

  WriteCellText(mono, silver, {0, 0, 20, 10}, 2, 2, "A", taLeftJustify);
  EXPECT_EQ(textBitmap().size().cx, grown.cx);
  EXPECT_EQ(textBitmap().size().cy, grown.cy);

  SelectObject(mono, original);
  DeleteObject(plane);
  DeleteDC(mono);
}

}  // namespace
