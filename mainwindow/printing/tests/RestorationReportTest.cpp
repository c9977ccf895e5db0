#include "mainwindow/printing/RestorationReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

struct Case {
  const char* name;
  Rows rows;
  std::vector<std::string> excluded;
  std::string fileName;
  bool debug;
  Lines report;
};

const std::vector<Case> cases{
    {"one default row",
     {{"c:\\", "(LFNrenew.bat in start folder)", "All"}},
     {""},
     "",
     false,
     {"Tarvex!", "", "Restoration List Title: ", "c:\\,(LFNrenew.bat in start folder),All", "", "Options",
      "-----------------------", "Debug mode: FALSE"}},
    {"comma in a start folder, debug on, excluded folders",
     {{"C:\\Letters, old", "D:\\renew.bat", "Up to 2"}, {"", "", ""}, {"E:\\", "E:\\x.bat", "None"}},
     {"C:\\Letters, old\\Temp", "C:\\Windows"},
     "C:\\Lists\\Home.lfn",
     true,
     {"Tarvex!", "", "Restoration List Title: C:\\Lists\\Home.lfn", "C:\\Letters, old,D:\\renew.bat,Up to 2", ",,",
      "E:\\,E:\\x.bat,None", "", "Options", "-----------------------", "Debug mode: TRUE"}},
};

TEST(RestorationReport, LinesOfTheListWithoutTitleRowOrExcludedFolders) {
  for (const Case& c : cases) {
    TImpStringgrid restoration;
    TImpStringgrid exclude;
    TRestorationList list{restoration, exclude};
    list.setUpGrids();
    restoration.SetRowCount(static_cast<int>(c.rows.size()) + 1);
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      std::vector<std::string> cells{""};
      cells.insert(cells.end(), c.rows[row].begin(), c.rows[row].end());
      restoration.SetRows(static_cast<int>(row) + 1, cells);
    }
    exclude.SetRowCount(static_cast<int>(c.excluded.size()) + 1);
    for (std::size_t row = 0; row < c.excluded.size(); ++row) {
      exclude.SetCells(1, static_cast<int>(row) + 1, c.excluded[row]);
    }
    list.SetDebugFlag(c.debug);
    EXPECT_EQ(restorationReport(list, c.fileName), c.report) << c.name;
  }
}

}  // namespace
