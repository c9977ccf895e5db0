#include "image/OneRowGrids.h"

OneRowGrids OneRowGrids::restoration(const std::string& start, const std::string& batchFile,
                                     const std::string& depthText) {
  OneRowGrids grids;
  grids.rows = {{"", "Start folder", "Batch file", "Subfolders"}, {"", start, batchFile, depthText}};
  return grids;
}

OneRowGrids OneRowGrids::exclude(const std::vector<std::string>& folders) {
  OneRowGrids grids;
  grids.rows.push_back({"", "Exclude folder"});
  for (const std::string& folder : folders) grids.rows.push_back({"", folder});
  return grids;
}

const std::string& OneRowGrids::Cells(int col, int row) const {
  if (row < 0 || row >= RowCount()) return empty;
  const auto& cells = rows[static_cast<std::size_t>(row)];
  return col >= 0 && col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : empty;
}
