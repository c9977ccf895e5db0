#include <windows.h>

#include "mainwindow/tests/GridWindowFixture_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

// The restoration grid with rows "A", "B" and "C".
class GridMouse : public GridWindowTest {
 protected:
  GridMouse() {
    numberRows(restoration(), 3);
    for (int r = 1; r <= 3; ++r) restoration().SetCells(1, r, std::string(1, static_cast<char>('A' + r - 1)));
  }

  std::vector<std::string> column1() const {
    return {restoration().Cells(1, 1), restoration().Cells(1, 2), restoration().Cells(1, 3)};
  }

  POINT onGrid(int x, int y) const { return gui::screenPoint(restorationGrid->Handle(), x, y); }
};

TEST_F(GridMouse, AClickOnACellMakesItCurrentAndGivesItsEditorTheFocus) {
  gui::clickAt(cellPoint(*restorationGrid, 3, 2));
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 2 && restoration().Col() == 3; }));
  const TImpGridInplaceEdit& editor = editorOf(*restorationGrid);
  EXPECT_EQ(GetFocus(), editor.Handle());
  EXPECT_EQ(editor.ButtonKind(), TEditButtonKind::pickList);
  EXPECT_EQ(editor.Left(), restoration().CellRect(3, 2).Left);

  // Clicks on the title row and the fixed column move nothing.
  gui::clickAt(cellPoint(*restorationGrid, 1, 0));
  gui::clickAt(cellPoint(*excludeGrid, 1, 1));
  ASSERT_TRUE(waitFor([&] { return GetFocus() == editorHandle(*excludeGrid); }));
  EXPECT_EQ(restoration().Row(), 2);
  EXPECT_EQ(restoration().Col(), 3);
}

TEST_F(GridMouse, DraggingATitleLineResizesItsColumnAndTheEditorFollows) {
  const int line = restoration().CellRect(1, 0).Right;
  gui::drag({onGrid(line - 1, 8), onGrid(line + 10, 8), onGrid(line + 29, 8)});
  ASSERT_TRUE(waitFor([&] { return GetCapture() == nullptr && restoration().ColWidths(1) == 278; }));
  EXPECT_EQ(editorOf(*restorationGrid).Width(), 278);
  EXPECT_EQ(restoration().ColWidths(2), 180);
  EXPECT_EQ(column1(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(GridMouse, DraggingARowByItsFixedCellMovesItAndTheCurrentRowFollowsItsTexts) {
  gui::drag({cellPoint(*restorationGrid, 0, 1), cellPoint(*restorationGrid, 0, 2), cellPoint(*restorationGrid, 0, 3)});
  ASSERT_TRUE(waitFor([&] { return !rowMoves.empty(); }));
  EXPECT_EQ(rowMoves, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(column1(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(restoration().Row(), 3);
  EXPECT_EQ(gui::windowText(editorHandle(*restorationGrid)), "A");
}

}  // namespace
