#include "mainwindow/DroppedPath.h"

#include <gtest/gtest.h>

#include "tests/support/MemoryFileSystem.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
const std::string batch = "(LFNrenew.bat in start folder)";

struct DropCase {
  const char* name;
  std::string path;
  std::string status;
  Rows rows;  // after the drop
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const Rows before{{"C:\\One", batch, "All"}, {"C:\\Two", batch, "All"}, {"C:\\Three", batch, "All"}};

const DropCase dropCases[] = {
    {"FolderByItsShortName",
     "C:\\Work\\OLDREP~1",
     "Accepted new start folder name via drag and drop",
     {{"C:\\Work\\Old reports", batch, "All"}, before[1], before[2]}},
    {"File",
     "C:\\Work\\PROJEC~1.TXT",
     "Accepted new batch filename via drag and drop",
     {{"C:\\One", "C:\\Work\\Project notes.txt", "All"}, before[1], before[2]}},
    {"FolderThatIsNotThere", "C:\\Gone\\Old reports", "No valid files/folders dropped", before},
    {"FileThatIsNotThere", "C:\\Work\\Vanished.txt", "Error getting file list", before},
};

class DroppedPath : public testing::TestWithParam<DropCase> {};

TEST_P(DroppedPath, ChangesRowOneWhateverRowIsCurrent) {
  MemoryFileSystem fs;
  fs.folder("C:\\").folder("Work");
  fs.folder("C:\\Work").dots().folder("Old reports", "OLDREP~1").file("Project notes.txt", "PROJEC~1.TXT");
  fs.folder("C:\\Work\\Old reports").dots();
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list{restoration, exclude};
  list.setUpGrids();
  restoration.SetRowCount(4);
  for (int row = 1; row <= 3; ++row) {
    const std::vector<std::string>& texts = before[static_cast<std::size_t>(row - 1)];
    restoration.SetRows(row, {"", texts[0], texts[1], texts[2]});
  }
  restoration.SetRow(3);

  EXPECT_EQ(testThenAdd(list, fs, GetParam().path), GetParam().status);

  Rows rows;
  for (int row = 1; row <= 3; ++row)
    rows.push_back({restoration.Cells(1, row), restoration.Cells(2, row), restoration.Cells(3, row)});
  EXPECT_EQ(rows, GetParam().rows);
  EXPECT_EQ(restoration.Row(), 3);
  EXPECT_FALSE(list.RestorationListChanged());
  EXPECT_EQ(fs.openSearches(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DroppedPath, testing::ValuesIn(dropCases),
                         [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

}  // namespace
