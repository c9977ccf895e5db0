/*
 * Builds tables with a heading in row 0 and an empty column 0, so that data starts at row 1,
 * column 1.
 */
#include "tests/support/TableCells.h"

TableCells TableCells::restorationRows(const std::vector<std::vector<std::string>>& dataRows) {
  std::vector<std::vector<std::string>> rows{
      {"", " Start folder for LFN backup", "Restoration batch file", "Subfolders"}};
  for (const auto& data : dataRows) {
    std::vector<std::string> row{""};
    row.insert(row.end(), data.begin(), data.end());
    rows.push_back(std::move(row));
  }
  return TableCells(std::move(rows));
}

TableCells TableCells::excludeRows(const std::vector<std::string>& folders) {
  std::vector<std::vector<std::string>> rows{{"", " Exclude these folders from backup"}};
  for (const auto& folder : folders) rows.push_back({"", folder});
  return TableCells(std::move(rows));
}

// A column past the row's end reads as empty, so short rows need no padding, while a row outside
// the table throws std::out_of_range.
const std::string& TableCells::Cells(int col, int row) const {
  const auto& cells = rows.at(static_cast<std::size_t>(row));
  return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : empty;
}
