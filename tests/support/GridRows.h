#pragma once

#include <string>
#include <vector>

#include "basics/GridCells.h"
#include "engine/RunList.h"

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

// A run list's rows, and its exclude folders a row each, as dataRows gives a grid's.
inline Rows dataRows(const RunList& list) {
  Rows rows;
  for (const RunRow& row : list.rows) rows.push_back({row.startFolder, row.batchFile, row.depth});
  return rows;
}

inline Rows excludeRows(const RunList& list) {
  Rows rows;
  for (const std::string& folder : list.excludeFolders) rows.push_back({folder});
  return rows;
}
