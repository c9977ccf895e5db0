#pragma once

#include <string>

// Read access to a grid's texts, which a run copies when it starts.
class GridCells {
 public:
  virtual ~GridCells() = default;
  virtual int RowCount() const = 0;
  virtual const std::string& Cells(int col, int row) const = 0;
};
