#pragma once

#include <optional>

#include "controls/StringGrid.h"

// A column being made wider or narrower by dragging its grid line in the
// title row. offset keeps the line where it was grabbed rather than under
// the exact mouse position.
struct TColumnSizing {
  int col = 0;
  int offset = 0;

  bool operator==(const TColumnSizing&) const = default;
};

// The column whose right-hand grid line lies within 3 pixels of x, when y is
// in the title row; the first such column from the left.
std::optional<TColumnSizing> columnSizingAt(const TStringGrid& grid, int x, int y);

// The width the column gets with the mouse at x; at least one pixel.
int sizedColumnWidth(const TStringGrid& grid, const TColumnSizing& sizing, int x);

// The data row a row dragged by its fixed cell lands on with the mouse at y:
// the row under y; above the rows shown the one before TopRow, below them
// the one after the last row shown, so that dragging past an edge scrolls.
int rowDropTarget(const TStringGrid& grid, int y);
