#include <windows.h>

#include <memory>

#include "mainwindow/tests/GridWindowFixture_win.h"
#include "tests/support/TestBitmap_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

constexpr const char* defaultBatch = "(LFNrenew.bat in start folder)";

using GridEditing = GridWindowTest;

TEST_F(GridEditing, TypedTextGoesIntoTheCellAndTabPastTheLastCellAppendsACopiedRow) {
  const HWND editor = editorHandle(*restorationGrid);
  gui::typeText(editor, "D:\\Photos");
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 1) == "D:\\Photos"; }));

  gui::pressKey(editor, "Tab Tab Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 2; }));
  EXPECT_EQ(newRows, std::vector<TObject*>{&restoration()});
  EXPECT_EQ(restoration().RowCount(), 3);
  EXPECT_EQ(restoration().Col(), 1);
  EXPECT_EQ(row(restoration(), 2), (std::vector<std::string>{"D:\\Photos", defaultBatch, "All"}));

  // The editor moved into the new row with all of its text selected, so typing replaces it.
  gui::typeText(editor, "E:\\Music");
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 2) == "E:\\Music"; }));
  EXPECT_EQ(gui::windowText(editor), "E:\\Music");
  EXPECT_EQ(row(restoration(), 1), (std::vector<std::string>{"D:\\Photos", defaultBatch, "All"}));
  gui::screenshot(form->Handle(), "grid-column-titles");

  gui::pressKey(editor, "shift+Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 1; }));
  EXPECT_EQ(restoration().Col(), 3);
  EXPECT_EQ(gui::windowText(editor), "All");
  EXPECT_EQ(restoration().RowCount(), 3);
  EXPECT_EQ(newRows.size(), 1u);
}

TEST_F(GridEditing, TabInTheLastExcludeRowAppendsAnEmptyRowAndLeavesTheRestorationGridAlone) {
  const std::vector<std::string> restorationRow = row(restoration(), 1);
  focusCell(*excludeGrid, 1, 1);
  const HWND editor = editorHandle(*excludeGrid);
  gui::typeText(editor, "C:\\Temp");
  gui::pressKey(editor, "Tab");
  ASSERT_TRUE(waitFor([&] { return exclude().Row() == 2; }));
  EXPECT_EQ(newRows, std::vector<TObject*>{&exclude()});
  EXPECT_EQ(exclude().RowCount(), 3);
  EXPECT_EQ(exclude().Cells(1, 1), "C:\\Temp");
  EXPECT_EQ(exclude().Cells(1, 2), "");
  EXPECT_EQ(gui::windowText(editor), "");
  EXPECT_EQ(restoration().RowCount(), 2);
  EXPECT_EQ(row(restoration(), 1), restorationRow);
}

// 133 pixels hold the title row and six rows of 17 pixels; the append that
// makes eight rows in all is the first that does not fit.
TEST_F(GridEditing, ARowAppendedPastTheGridsHeightIsReportedOnceAndScrolledIntoView) {
  numberRows(restoration(), 6);
  focusCell(*restorationGrid, 3, 6);
  const HWND editor = editorHandle(*restorationGrid);
  gui::pressKey(editor, "Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 7; }));
  EXPECT_EQ(tooManyRowsReports, 1);
  EXPECT_EQ(restoration().TopRow(), 2);
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(editorOf(*restorationGrid).Top(), restoration().CellRect(1, 7).Top);

  gui::pressKey(editor, "Tab Tab Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 8; }));
  EXPECT_EQ(restoration().RowCount(), 9);
  EXPECT_EQ(tooManyRowsReports, 1);
  EXPECT_EQ(newRows.size(), 2u);
}

// The grid painted by itself, without the editor over the current cell.
std::unique_ptr<TestBitmap> paintedGrid(const TImpStringgridWindow& window) {
  RECT client;
  GetClientRect(window.Handle(), &client);
  auto picture = std::make_unique<TestBitmap>(client.right, client.bottom);
  SendMessageA(window.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture->dc()), PRF_CLIENT);
  return picture;
}

TEST_F(GridEditing, ATextLongerThanItsColumnIsKeptWholeAndPaintedOnlyInsideItsCell) {
  const std::string longText =
      "C:\\Documents and Settings\\All Users\\Application Data\\Some Vendor\\Some Product\\Cache";
  restoration().SetRowCount(3);
  restoration().SetRows(2, restoration().Rows(1));
  const HWND editor = editorHandle(*restorationGrid);
  gui::pressKey(editor, "Down");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 2; }));
  const auto before = paintedGrid(*restorationGrid);

  gui::pressKey(editor, "Up");
  gui::typeText(editor, longText);
  gui::pressKey(editor, "Down");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 2; }));
  EXPECT_EQ(restoration().Cells(1, 1), longText);
  gui::screenshot(form->Handle(), "grid-long-text");
  const auto after = paintedGrid(*restorationGrid);
  const TRect typedCell = restoration().CellRect(1, 1);
  EXPECT_FALSE(after->sameArea(*before, {typedCell.Left, typedCell.Top, typedCell.Right, typedCell.Bottom}));
  // The grid line right of the cell and the cells beyond it are as they were.
  EXPECT_TRUE(after->sameArea(*before, {typedCell.Right, 0, after->width(), after->height()}));

  gui::pressKey(editor, "Up");
  ASSERT_TRUE(waitFor([&] { return restoration().Row() == 1; }));
  EXPECT_EQ(gui::windowText(editor), longText);
}

}  // namespace
