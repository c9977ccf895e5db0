#include <windows.h>

#include "mainwindow/tests/GridWindowFixture_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

constexpr const char* defaultBatch = "(LFNrenew.bat in start folder)";
constexpr int listBorders = 4;
// Far enough apart on the button for two clicks not to make a double click.
constexpr int leftOnButton = -4;
constexpr int rightOnButton = 3;

// The subfolder cell of the first restoration row, its drop-down closed.
class GridPickList : public GridWindowTest {
 protected:
  GridPickList() { focusCell(*restorationGrid, 3, 1); }

  TImpGridInplaceEdit& editor() { return editorOf(*restorationGrid); }
  TPopupListbox& list() { return *editor().ActiveList(); }

  void openByClick() {
    gui::clickAt(buttonPoint(*restorationGrid, leftOnButton));
    ASSERT_TRUE(waitFor([&] { return editor().ListVisible(); }));
  }

  // The middle of entry index of the open list, on the screen.
  POINT entryPoint(int index) {
    RECT entry;
    SendMessageA(list().Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&entry));
    return gui::screenPoint(list().Handle(), (entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
  }

  static RECT windowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
  }
};

TEST_F(GridPickList, TypingSearchesTheOpenListAndAClickOnAnEntryPutsItIntoTheCell) {
  ASSERT_EQ(editor().ButtonKind(), TEditButtonKind::pickList);
  openByClick();
  const RECT editorRect = windowRect(editor().Handle());
  const RECT listRect = windowRect(list().Handle());
  EXPECT_EQ(listRect.left, editorRect.left);
  EXPECT_EQ(listRect.top, editorRect.bottom);
  EXPECT_GE(listRect.right - listRect.left, editorRect.right - editorRect.left);
  // 22 entries, of which the column's DropDownRows show.
  RECT listClient;
  GetClientRect(list().Handle(), &listClient);
  EXPECT_EQ(listClient.bottom, 7 * list().ItemHeight());
  EXPECT_EQ(list().Items().size(), 22u);
  EXPECT_EQ(list().ItemIndex(), -1);
  EXPECT_EQ(GetFocus(), editor().Handle());

  gui::typeText(editor().Handle(), "Up to 2");
  ASSERT_TRUE(waitFor([&] { return list().ItemIndex() == 3; }));
  EXPECT_EQ(restoration().Cells(3, 1), "All");
  gui::screenshot(form->Handle(), "grid-pick-list-open");

  gui::clickAt(entryPoint(3));
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_FALSE(IsWindowVisible(list().Handle()));
  EXPECT_EQ(restoration().Cells(3, 1), "Up to 2");
  EXPECT_EQ(gui::windowText(editor().Handle()), "Up to 2");
  EXPECT_EQ(GetFocus(), editor().Handle());
}

TEST_F(GridPickList, AHandlerThatEmptiesTheListGetsAnEmptyDropDownThatTheButtonClosesAgain) {
  std::vector<CellEvent> dropDowns;
  restoration().OnPicklistDropdown = [&](TObject* sender, int col, int row, std::vector<std::string>*& entries) {
    dropDowns.push_back({sender, col, row});
    entries->clear();
  };
  focusCell(*restorationGrid, 2, 1);
  openByClick();
  EXPECT_EQ(dropDowns, (std::vector<CellEvent>{{static_cast<TObject*>(&editor()), 2, 1}}));
  EXPECT_TRUE(list().Items().empty());
  const RECT listRect = windowRect(list().Handle());
  EXPECT_EQ(listRect.bottom - listRect.top, listBorders);
  EXPECT_EQ(listRect.right - listRect.left, editor().Width());

  gui::clickAt(buttonPoint(*restorationGrid, rightOnButton));
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_EQ(restoration().Cells(2, 1), defaultBatch);
  EXPECT_EQ(dropDowns.size(), 1u);
}

TEST_F(GridPickList, ADoubleClickOnTheButtonLeavesTheListOpen) {
  gui::clickAt(buttonPoint(*restorationGrid), 2);
  ASSERT_TRUE(waitFor([&] { return editor().ListVisible(); }));
  // Typed after the double click, so found only in a list that stayed open.
  gui::typeText(editor().Handle(), "N");
  ASSERT_TRUE(waitFor([&] { return list().ItemIndex() == 1; }));
  EXPECT_TRUE(editor().ListVisible());
}

TEST_F(GridPickList, PressingTheButtonWhileAnEntryIsSelectedClosesTheListAndLeavesTheCell) {
  openByClick();
  gui::typeText(editor().Handle(), "No");
  ASSERT_TRUE(waitFor([&] { return list().ItemIndex() == 1; }));
  gui::clickAt(buttonPoint(*restorationGrid, rightOnButton));
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_EQ(restoration().Cells(3, 1), "All");
  EXPECT_EQ(gui::windowText(editor().Handle()), "All");
}

// The column keeps typing out of the cell, but the grid still lets the cell change.
TEST_F(GridPickList, AnEntryChosenInAReadOnlyColumnGoesIntoTheCell) {
  restoration().Columns().Items(3).SetReadOnly(true);
  openByClick();
  gui::clickAt(entryPoint(2));
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_EQ(restoration().Cells(3, 1), "Up to 1");
}

// A release of a button other than the left one, inside the open list, also
// closes it and takes the entry selected before.
class GridPickListRelease : public GridPickList, public testing::WithParamInterface<gui::MouseButton> {};

TEST_P(GridPickListRelease, TakesTheSelectedEntry) {
  openByClick();
  gui::typeText(editor().Handle(), "No");
  ASSERT_TRUE(waitFor([&] { return list().ItemIndex() == 1; }));
  gui::clickAt(entryPoint(5), 1, GetParam());
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_EQ(restoration().Cells(3, 1), "None");
}

INSTANTIATE_TEST_SUITE_P(Buttons, GridPickListRelease,
                         testing::Values(gui::MouseButton::right, gui::MouseButton::middle), [](const auto& info) {
                           return std::string(info.param == gui::MouseButton::right ? "Right" : "Middle");
                         });

TEST_F(GridPickList, AClickElsewhereInTheGridClosesTheListWithoutChangingTheCell) {
  openByClick();
  gui::typeText(editor().Handle(), "No");
  ASSERT_TRUE(waitFor([&] { return list().ItemIndex() == 1; }));
  gui::clickAt(cellPoint(*restorationGrid, 2, 0));
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_EQ(restoration().Cells(3, 1), "All");
}

TEST_F(GridPickList, NearTheBottomOfTheScreenTheListOpensAboveTheEditor) {
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT formRect = windowRect(form->Handle());
  const RECT editorRect = windowRect(editor().Handle());
  SetWindowPos(form->Handle(), nullptr, formRect.left, formRect.top + screenHeight - 40 - editorRect.bottom, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  openByClick();
  const RECT moved = windowRect(editor().Handle());
  const RECT listRect = windowRect(list().Handle());
  EXPECT_EQ(listRect.bottom, moved.top);
  EXPECT_EQ(listRect.left, moved.left);
}

// A press on the drop-down button that drags on: the list opens at the press
// and takes over the mouse once the pointer reaches it.
struct DragCase {
  const char* name;
  bool releaseOutside;
  const char* cell;
};

class GridPickListDrag : public GridPickList, public testing::WithParamInterface<DragCase> {};

TEST_P(GridPickListDrag, TakesTheEntryUnderTheReleaseOnlyInsideTheList) {
  openByClick();  // once, so that the list's size and place are known
  const POINT entry = entryPoint(4);
  gui::clickAt(buttonPoint(*restorationGrid, rightOnButton));
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));

  const POINT button = buttonPoint(*restorationGrid, leftOnButton);
  const POINT outside{button.x + 150, entry.y};
  std::vector<POINT> path{button, {button.x, button.y + 4}, entry};
  if (GetParam().releaseOutside) path.push_back(outside);
  gui::drag(path);
  ASSERT_TRUE(waitFor([&] { return !editor().ListVisible(); }));
  EXPECT_EQ(restoration().Cells(3, 1), GetParam().cell);
}

const DragCase dragCases[] = {
    {"ReleasedOnAnEntry", false, "Up to 3"},
    {"ReleasedOutsideAfterReachingTheList", true, "All"},
};

INSTANTIATE_TEST_SUITE_P(Drags, GridPickListDrag, testing::ValuesIn(dragCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
