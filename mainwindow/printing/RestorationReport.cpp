#include "mainwindow/printing/RestorationReport.h"

std::vector<std::string> restorationReport(const TRestorationList& list, const std::string& restorationListFileName) {
  std::vector<std::string> lines{"Tarvex!", "", "Restoration List Title: " + restorationListFileName};
  const TImpStringgrid& grid = list.stringgrid1;
  for (int row = 1; row < grid.RowCount(); ++row) {
    lines.push_back(grid.Cells(1, row) + "," + grid.Cells(2, row) + "," + grid.Cells(3, row));
  }
  lines.insert(lines.end(), {"", "Options", std::string(23, '-'),
                             std::string("Debug mode: ") + (list.DebugFlag() ? "TRUE" : "FALSE")});
  return lines;
}
