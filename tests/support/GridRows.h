#pragma once

#include <string>
#include <vector>

#include "basics/GridCells.h"

// A grid's data rows as texts, for whole comparisons in tests.
using Rows = std::vector<std::vector<std::string>>;

// Columns 1 to columns of every row below the title row.
inline Rows dataRows(const GridCells& grid, int columns) {
  Rows rows;
  for (int row = 1; row < grid.RowCount(); ++row) {
    std::vector<std::string> texts;
    for (int col = 1; col <= columns; ++col) texts.push_back(grid.Cells(col, row));
    rows.push_back(texts);
  }
  return rows;
}
