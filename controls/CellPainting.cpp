/*
 * Decides how a grid cell looks and where aligned text starts, without drawing anything. The
 * result depends on the loading state, then on whether the cell is fixed.
 */
#include "controls/CellPainting.h"

#include "controls/Impstringgrid.h"

namespace {
constexpr int fixedOffset = 1;
constexpr int cellOffset = 2;
constexpr int rightMargin = 3;
}  // namespace

TCellPaint cellPaint(const TImpStringgrid& grid, int col, int row, const TRect& cell) {
  TCellPaint paint;
  // While loading, neither the columns nor the cell texts are read.
  if (grid.Loading()) {
    paint.fillOnly = true;
    paint.brushColor = grid.Color();
    return paint;
  }
  const TImpColumn& column = grid.Columns().Items(col);
  const std::string& text = grid.Cells(col, row);
  const bool fixed = col < TStringGrid::FixedCols || row < TStringGrid::FixedRows;
  if (!fixed) {
    paint.font = column.Font();
    paint.brushColor = column.Color();
    paint.texts.push_back({cell, cellOffset, cellOffset, text, column.Alignment()});
    return paint;
  }
  const TImpColumnTitle& title = column.Title();
  paint.font = title.Font();
  paint.brushColor = title.Color();
  // Order matters in row 0: the header added next covers the whole cell and fills it first, so it
  // paints over this text.
  paint.texts.push_back({cell.inflated(-1), fixedOffset, fixedOffset, text, column.Alignment()});
  if (row == 0) {
    const std::string& header = column.isExplicit(evTitleCaption) ? title.Caption() : text;
    paint.texts.push_back({cell, fixedOffset, fixedOffset, header, title.Alignment()});
  }
  paint.raisedEdge = true;
  return paint;
}

TPoint cellTextOrigin(const TRect& rect, int dx, int dy, int textWidth, TAlignment alignment) {
  int x = rect.Left + dx;
  if (alignment == taRightJustify) {
    x = rect.Right - textWidth - rightMargin;
  } else if (alignment == taCenter) {
    // With Left 10, Width 101 and textWidth 20, x is 10 + 50 - 10 = 50; dx plays no part.
    x = rect.Left + rect.Width() / 2 - textWidth / 2;
  }
  return {x, rect.Top + dy};
}
