#pragma once

#include <string>
#include <vector>

#include "basics/GridCells.h"

// The restoration list of one row, in the grid form a run copies it from.
class OneRowGrids final : public GridCells {
 public:
  static OneRowGrids restoration(const std::string& start, const std::string& batchFile,
                                 const std::string& depthText);
  static OneRowGrids exclude(const std::vector<std::string>& folders);

  int RowCount() const override { return static_cast<int>(rows.size()); }
  const std::string& Cells(int col, int row) const override;

 private:
  std::vector<std::vector<std::string>> rows;  // row 0 the titles, column 0 unused
  std::string empty;
};
