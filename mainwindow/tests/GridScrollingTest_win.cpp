#include <windows.h>

#include <set>
#include <vector>

#include "mainwindow/tests/GridWindowFixture_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

constexpr int rowCount = 500;
constexpr int rowsInView = 6;

// The restoration grid with 500 rows, "Row 1" to "Row 500" in column 1.
class GridScrolling : public GridWindowTest {
 protected:
  GridScrolling() {
    numberRows(restoration(), rowCount);
    focusCell(*restorationGrid, 1, 1);
    // Every TopRow the grid takes, as it takes it.
    auto repaint = restoration().OnChanged;
    restoration().OnChanged = [this, repaint](TGridChange what) {
      if (what == TGridChange::TopRow) topRows.push_back(restoration().TopRow());
      repaint(what);
    };
  }

  SCROLLBARINFO scrollBar() const {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(restorationGrid->Handle(), OBJID_VSCROLL, &info);
    return info;
  }

  int scrollPosition() const { return GetScrollPos(restorationGrid->Handle(), SB_VERT); }

  bool currentCellEdited() const {
    const TImpGridInplaceEdit& editor = editorOf(*restorationGrid);
    return IsWindowVisible(editor.Handle()) && GetFocus() == editor.Handle() &&
           editor.Top() == restoration().CellRect(1, restoration().Row()).Top;
  }

  bool everyRowKept() const {
    if (restoration().RowCount() != rowCount + 1) return false;
    for (int r = 1; r <= rowCount; ++r) {
      if (restoration().Cells(1, r) != "Row " + std::to_string(r)) return false;
    }
    return true;
  }

  std::vector<int> topRows;
};

TEST_F(GridScrolling, KeysMoveThroughAllRowsAndKeepTheCurrentRowInView) {
  const HWND editor = editorHandle(*restorationGrid);
  struct Step {
    const char* keys;
    int row;
    int topRow;
  };
  const Step steps[] = {
      {"ctrl+End", rowCount, rowCount - rowsInView + 1},
      {"Prior", rowCount - rowsInView, rowCount - rowsInView},
      {"ctrl+Home", 1, 1},
      {"Next", 1 + rowsInView, 2},
      {"Down Down", 3 + rowsInView, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    gui::pressKey(editor, step.keys);
    ASSERT_TRUE(waitFor([&] { return restoration().Row() == step.row; }));
    EXPECT_EQ(restoration().TopRow(), step.topRow);
    EXPECT_EQ(scrollPosition(), step.topRow - 1);
    EXPECT_TRUE(currentCellEdited());
    EXPECT_EQ(gui::windowText(editor), "Row " + std::to_string(step.row));
  }
  EXPECT_TRUE(everyRowKept());
}

TEST_F(GridScrolling, TheScrollBarScrollsWhileItsThumbIsDraggedAndKeysBringTheCurrentRowBack) {
  const SCROLLBARINFO bar = scrollBar();
  const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
  const int thumb = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  // Many small steps: a loaded X server may merge two moves into one.
  std::vector<POINT> path;
  for (int dy = 0; dy <= 48; dy += 6) path.push_back({x, thumb + dy});
  gui::drag(path);
  ASSERT_TRUE(waitFor([&] { return GetCapture() == nullptr && restoration().TopRow() > 100; }));
  // Rows went by while the thumb moved, not only where it was let go.
  EXPECT_GE(std::set<int>(topRows.begin(), topRows.end()).size(), 3u);
  EXPECT_EQ(scrollPosition(), restoration().TopRow() - 1);
  EXPECT_EQ(restoration().Row(), 1);
  const HWND editor = editorHandle(*restorationGrid);
  EXPECT_FALSE(IsWindowVisible(editor));
  EXPECT_EQ(GetFocus(), restorationGrid->Handle());
  gui::screenshot(form->Handle(), "grid-scrolled");

  // Row 1 is out of view: moving down brings row 2 into view at the top.
  gui::pressKey(restorationGrid->Handle(), "Down");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 2; }));
  EXPECT_EQ(restoration().TopRow(), 2);
  EXPECT_TRUE(currentCellEdited());

  const POINT downArrow{x, scrollBar().rcScrollBar.bottom - 4};
  gui::clickAt(downArrow);
  ASSERT_TRUE(waitFor([&] { return restoration().TopRow() == 3; }));
  EXPECT_FALSE(IsWindowVisible(editor));

  // A character typed meanwhile brings the current cell back and goes into it.
  gui::typeText(restorationGrid->Handle(), "X");
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 2) == "X"; }));
  EXPECT_EQ(restoration().TopRow(), 2);
  EXPECT_TRUE(currentCellEdited());
  restoration().SetCells(1, 2, "Row 2");
  EXPECT_TRUE(everyRowKept());
}

}  // namespace
