#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Impstringgrid.h"
#include "controls/PickListEntries.h"

namespace {

const std::vector<std::string> batchEntries{"(LFNrenew.bat in start folder)"};

// The editor of the grid below, as the sender of the drop-down event.
class PickListEntries : public testing::Test {
 protected:
  PickListEntries() {
    grid.SetRowCount(4);
    grid.SetCol(2);
    grid.SetRow(3);
    grid.Columns().Items(2).SetPickList(&batchEntries);
  }

  TImpStringgrid grid;
  TObject editor;
};

TEST_F(PickListEntries, WithoutAHandlerAreTheColumnsList) { EXPECT_EQ(pickListEntries(grid, &editor), batchEntries); }

TEST_F(PickListEntries, AColumnWithoutListGivesAnEmptyOne) {
  grid.SetCol(1);
  EXPECT_TRUE(pickListEntries(grid, &editor).empty());
  EXPECT_TRUE(grid.Columns().Items(1).hasPickList());
}

TEST_F(PickListEntries, TheHandlerSeesACopyNamingTheEditorAndTheCurrentCell) {
  grid.OnPicklistDropdown = [&](TObject* sender, int col, int row, std::vector<std::string>*& picklist) {
    EXPECT_EQ(sender, &editor);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 3);
    picklist->push_back("d:\\LFNRENEW.BAT");
  };

  EXPECT_EQ(pickListEntries(grid, &editor),
            (std::vector<std::string>{"(LFNrenew.bat in start folder)", "d:\\LFNRENEW.BAT"}));
  EXPECT_EQ(grid.Columns().Items(2).PickList(), batchEntries);
}

TEST_F(PickListEntries, AListOfTheHandlersOwnIsCopiedAndLeftAlone) {
  std::vector<std::string> own{"All", "None"};
  grid.OnPicklistDropdown = [&](TObject*, int, int, std::vector<std::string>*& picklist) { picklist = &own; };

  EXPECT_EQ(pickListEntries(grid, &editor), own);
  EXPECT_EQ(own, (std::vector<std::string>{"All", "None"}));
}

TEST_F(PickListEntries, AHandlerLeavingNoListGivesAnEmptyList) {
  grid.OnPicklistDropdown = [](TObject*, int, int, std::vector<std::string>*& picklist) { picklist = nullptr; };
  EXPECT_TRUE(pickListEntries(grid, &editor).empty());
}

}  // namespace
