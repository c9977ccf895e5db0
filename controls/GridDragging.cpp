/*
 * Translates mouse positions into column widths and row targets. A drag begins with
 * columnSizingAt, whose result sizedColumnWidth needs for each later position.
 */
#include "controls/GridDragging.h"

#include <algorithm>

namespace {
// Half of the 7-pixel band around a grid line that grabs it.
constexpr int grabReach = 3;
constexpr int narrowest = 1;

}  // namespace

std::optional<TColumnSizing> columnSizingAt(const TStringGrid& grid, int x, int y) {
  if (y < 0 || y >= TStringGrid::FixedRows * grid.RowPitch()) return std::nullopt;
  for (int col = 0; col < grid.ColCount(); ++col) {
    const int line = grid.CellRect(col, 0).Right;
    if (x >= line - grabReach && x <= line + grabReach) return TColumnSizing{col, line - x};
  }
  return std::nullopt;
}

int sizedColumnWidth(const TStringGrid& grid, const TColumnSizing& sizing, int x) {
  // A line at 100 grabbed at 98 has offset 2, so the mouse at 120 puts the edge at 122.
  return std::max(narrowest, x + sizing.offset - grid.CellRect(sizing.col, 0).Left);
}

int rowDropTarget(const TStringGrid& grid, int y) {
  const int firstShown = grid.TopRow();
  const int fixedHeight = TStringGrid::FixedRows * grid.RowPitch();
  int row = firstShown - 1;
  if (y >= fixedHeight) {
    // With TopRow 5 and a pitch of 20, 45 pixels below the title gives row 7.
    row = std::min(firstShown + (y - fixedHeight) / grid.RowPitch(), firstShown + grid.VisibleRowCount());
  }
  return std::clamp(row, TStringGrid::FixedRows, grid.RowCount() - 1);
}
