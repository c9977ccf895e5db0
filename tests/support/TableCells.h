#pragma once

#include <string>
#include <utility>
#include <vector>

#include "basics/GridCells.h"

// Grid texts for tests: rows of cells, row 0 the titles, column 0 the marker.
class TableCells final : public GridCells {
 public:
  explicit TableCells(std::vector<std::vector<std::string>> rows) : rows(std::move(rows)) {}

  // A restoration grid with a title row and these (start, batch, depth) rows.
  static TableCells restorationRows(const std::vector<std::vector<std::string>>& dataRows);
  // An exclude grid with a title row and one folder per row.
  static TableCells excludeRows(const std::vector<std::string>& folders);

  int RowCount() const override { return static_cast<int>(rows.size()); }
  const std::string& Cells(int col, int row) const override;

 private:
  std::vector<std::vector<std::string>> rows;
  std::string empty;
};
