#include "controls/GridPainter_win.h"

#include <algorithm>

#include "controls/CellPainting.h"
#include "controls/Impstringgrid.h"
#include "platform/WinRect_win.h"
#include "controls/WriteCellText_win.h"
#include "platform/FontHandles_win.h"
#include "platform/SolidBrushes_win.h"

namespace {

constexpr COLORREF fixedLineColor = RGB(0, 0, 0);
constexpr COLORREF silver = RGB(192, 192, 192);
constexpr COLORREF gray = RGB(128, 128, 128);

void fill(HDC dc, const RECT& area, COLORREF color) { FillRect(dc, &area, solidBrush(color)); }

void paintCell(HDC dc, const TImpStringgrid& grid, int col, int row, const TRect& cell) {
  const TCellPaint paint = cellPaint(grid, col, row, cell);
  const COLORREF brush = colorRef(paint.brushColor);
  if (paint.fillOnly) {
    fill(dc, winRect(cell), brush);
    return;
  }
  SelectObject(dc, fontHandle(paint.font));
  SetTextColor(dc, colorRef(paint.font.Color()));
  for (const TCellText& text : paint.texts) {
    WriteCellText(dc, brush, text.rect, text.dx, text.dy, text.text, text.alignment);
  }
  if (paint.raisedEdge) {
    RECT edge = winRect(cell);
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_TOPLEFT);
  }
}

// The line right of a cell and the one below it, as far as the next cells.
void paintLines(HDC dc, const TImpStringgrid& grid, const TRect& cell, bool fixed) {
  const int width = grid.GridLineWidth();
  if (width <= 0) return;
  const TGridOptions options = grid.Options();
  const COLORREF background = colorRef(fixed ? grid.FixedColor() : grid.Color());
  // Silver lines would vanish on a silver grid, so gray replaces them there.
  const COLORREF dataLine = colorRef(grid.Color()) == silver ? gray : silver;
  const COLORREF line = fixed ? fixedLineColor : dataLine;
  const bool vertical = options & (fixed ? goFixedVertLine : goVertLine);
  const bool horizontal = options & (fixed ? goFixedHorzLine : goHorzLine);
  // This strip includes the corner below the cell, so the next one stops at cell.Right. A line
  // switched off is still filled, with the background, or old pixels would remain in the gap.
  fill(dc, {cell.Right, cell.Top, cell.Right + width, cell.Bottom + width}, vertical ? line : background);
  fill(dc, {cell.Left, cell.Bottom, cell.Right, cell.Bottom + width}, horizontal ? line : background);
}

}  // namespace

void paintGrid(HDC dc, const TImpStringgrid& grid, const RECT& client) {
  // paintCell leaves its own font selected, so the caller's is kept for restoring at the end.
  const HGDIOBJ previousFont = GetCurrentObject(dc, OBJ_FONT);
  const int lineWidth = std::max(0, grid.GridLineWidth());
  int right = 0;
  int bottom = 0;
  auto paintRow = [&](int row) {
    for (int col = 0; col < grid.ColCount(); ++col) {
      const TRect cell = grid.CellRect(col, row);
      if (cell.Left >= client.right) break;
      const bool fixed = col < TStringGrid::FixedCols || row < TStringGrid::FixedRows;
      paintCell(dc, grid, col, row, cell);
      paintLines(dc, grid, cell, fixed);
      right = std::max(right, cell.Right + lineWidth);
      bottom = std::max(bottom, cell.Bottom + lineWidth);
    }
  };
  paintRow(0);
  for (int row = grid.TopRow(); row < grid.RowCount() && !grid.CellRect(0, row).isEmpty(); ++row) {
    paintRow(row);
  }
  SelectObject(dc, previousFont);

  const COLORREF empty = colorRef(grid.Color());
  // With a client of 300 by 200 and cells ending at 250 and 180, this fills 250 to 300 down to
  // 180, and the next line the full width below.
  if (right < client.right) fill(dc, {right, client.top, client.right, bottom}, empty);
  if (bottom < client.bottom) fill(dc, {client.left, bottom, client.right, client.bottom}, empty);
}
