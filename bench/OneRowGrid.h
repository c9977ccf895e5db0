#pragma once

#include <string>
#include <utility>
#include <vector>

#include "basics/GridCells.h"

// A grid of a title row and one row of cells, for starting a run.
class OneRowGrid final : public GridCells {
 public:
  explicit OneRowGrid(std::vector<std::string> cells) : cells(std::move(cells)) {}
  int RowCount() const override { return 2; }
  const std::string& Cells(int col, int row) const override {
    return row == 0 ? empty : cells[static_cast<std::size_t>(col)];
  }

 private:
  std::vector<std::string> cells;
  std::string empty;
};
