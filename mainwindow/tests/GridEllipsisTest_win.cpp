#include <windows.h>

#include "mainwindow/tests/GridWindowFixture_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

constexpr const char* defaultBatch = "(LFNrenew.bat in start folder)";

// The restoration grid with three rows, the exclude grid with one.
class GridEllipsis : public GridWindowTest {
 protected:
  GridEllipsis() {
    for (int r = 2; r <= 3; ++r) {
      restoration().SetRowCount(r + 1);
      restoration().SetRows(r, restoration().Rows(1));
    }
  }
};

TEST_F(GridEllipsis, AClickOnTheButtonRaisesTheEventForTheCurrentCellOfItsGrid) {
  focusCell(*restorationGrid, 1, 3);
  ASSERT_EQ(editorOf(*restorationGrid).ButtonKind(), TEditButtonKind::ellipsis);
  gui::screenshot(form->Handle(), "grid-ellipsis-button");
  gui::clickAt(buttonPoint(*restorationGrid));
  ASSERT_TRUE(waitFor([&] { return ellipsisClicks.size() == 1; }));
  EXPECT_EQ(ellipsisClicks[0], (CellEvent{&restoration(), 1, 3}));

  focusCell(*excludeGrid, 1, 1);
  gui::clickAt(buttonPoint(*excludeGrid));
  ASSERT_TRUE(waitFor([&] { return ellipsisClicks.size() == 2; }));
  EXPECT_EQ(ellipsisClicks[1], (CellEvent{&exclude(), 1, 1}));
  EXPECT_EQ(restoration().Cells(1, 3), "c:\\");
}

// Each key's effect is known once a later key has been handled, as keys
// arrive in order: the last Ctrl+Enter, in row 2, closes the sequence. The
// editor keeps Enter from the form's default button.
TEST_F(GridEllipsis, CtrlEnterRaisesItOnceAndTypesNothingButNotWithShiftNorInAPickListCell) {
  const HWND editor = editorHandle(*restorationGrid);
  gui::pressKey(editor, "ctrl+Return ctrl+shift+Return Tab ctrl+Return Return Down shift+Tab ctrl+Return");
  ASSERT_TRUE(waitFor([&] { return !ellipsisClicks.empty() && ellipsisClicks.back().row == 2; }));
  EXPECT_EQ(ellipsisClicks, (std::vector<CellEvent>{{&restoration(), 1, 1}, {&restoration(), 1, 2}}));
  EXPECT_EQ(restoration().Cells(1, 1), "c:\\");
  EXPECT_EQ(restoration().Cells(2, 1), defaultBatch);
  EXPECT_EQ(restoration().Cells(1, 2), "c:\\");
  EXPECT_EQ(gui::windowText(editor), "c:\\");
  EXPECT_EQ(goClicks, 0);
}

TEST_F(GridEllipsis, AReleaseAwayFromTheButtonRaisesNothingAndADoubleClickRaisesItOnce) {
  const HWND editor = editorHandle(*restorationGrid);
  gui::drag({buttonPoint(*restorationGrid), cellPoint(*restorationGrid, 1, 1)});
  gui::clickAt(buttonPoint(*restorationGrid), 2);
  gui::pressKey(editor, "Down ctrl+Return");
  ASSERT_TRUE(waitFor([&] { return !ellipsisClicks.empty() && ellipsisClicks.back().row == 2; }));
  EXPECT_EQ(ellipsisClicks, (std::vector<CellEvent>{{&restoration(), 1, 1}, {&restoration(), 1, 2}}));
  EXPECT_EQ(restoration().Cells(1, 1), "c:\\");
}

// The middle button's release ends the press on the button: the capture goes
// and the button is drawn up, so the left release that follows raises nothing.
TEST_F(GridEllipsis, AMiddleClickWhileTheButtonIsHeldEndsThePress) {
  const HWND editor = editorHandle(*restorationGrid);
  gui::pressAt(buttonPoint(*restorationGrid), gui::MouseButton::left);
  const bool captured = waitFor([&] { return GetCapture() == editor; });
  gui::clickAt(buttonPoint(*restorationGrid), 1, gui::MouseButton::middle);
  const bool letGo = waitFor([&] { return GetCapture() == nullptr; });
  // Released in any case, so that no later test starts with the button held.
  gui::release(gui::MouseButton::left);
  EXPECT_TRUE(captured);
  EXPECT_TRUE(letGo);
  gui::pressKey(editor, "Down ctrl+Return");
  ASSERT_TRUE(waitFor([&] { return !ellipsisClicks.empty(); }));
  EXPECT_EQ(ellipsisClicks, (std::vector<CellEvent>{{&restoration(), 1, 2}}));
}

}  // namespace
