/*
 * Drives the main window with simulated keys and mouse input, then reads the outcome from the
 * grids, the title, the status bar and the runs the fixture records. The window handles input only
 * while messages are pumped, so a step first waits for its visible effect and the remaining checks
 * follow. Where nothing is supposed to happen, a test pumps for a fixed time instead and then
 * checks that the state is unchanged. Row counts include the heading row, so data starts at row 1.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/tests/MainFormFixture_win.h"
#include "tests/support/DialogWatcher_win.h"

namespace {

TEST_F(MainFormTest, OpensWithItsLayoutTheDefaultListAndTheTitle) {
  EXPECT_EQ(form->ClientWidth(), 538);
  EXPECT_EQ(form->ClientHeight(), 286);
  EXPECT_EQ(form->ToolBar1.Height(), 28);
  EXPECT_EQ(form->stringgrid1.Top(), 28);
  EXPECT_EQ(form->stringgrid1.Height(), 133);
  EXPECT_EQ(form->stringgrid1.Width(), 538);
  EXPECT_EQ(form->Splitter1.Height(), 3);
  // The toolbar's 28, the grid's 133 and the splitter's 3 add up to 164, so the panel starts
  // directly below the splitter.
  EXPECT_EQ(form->excludePanel.Top(), 164);
  EXPECT_EQ(form->excludeGrid.Width(), 297);
  EXPECT_EQ(form->StatusBar.Height(), 19);
  EXPECT_EQ(form->StatusBar.Top(), 286 - 19);
  EXPECT_EQ((std::vector<int>{form->debugFlag.Left(), form->debugFlag.Top(), form->debugFlag.Width()}),
            (std::vector<int>{312, 8, 185}));
  EXPECT_EQ((std::vector<int>{form->OK.Left(), form->OK.Top(), form->OK.Width(), form->OK.Height()}),
            (std::vector<int>{442, 32, 87, 25}));
  // The second argument is the number of data columns to read from each row, counted from column
  // 1: three for the restoration grid, one for the exclude grid.
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(dataRows(exclude(), 1), (Rows{{""}}));
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");
  gui::screenshot(form->Handle(), "main-window");
}

TEST_F(MainFormTest, TabInTheLastCellOfEachGridAppendsARowAndMarksTheList) {
  gui::typeText(editorOf(form->stringgrid1), "D:\\Photos");
  // The typed text must have reached the cell before Tab is pressed, since the appended row
  // repeats what the current row holds.
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 1) == "D:\\Photos"; }));
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");  // typing leaves the mark alone

  // Starting in column 1, two Tabs reach column 3 and the third leaves the last cell, which
  // appends the row. A row count of 3 is the heading and two data rows.
  gui::pressKey(editorOf(form->stringgrid1), "Tab Tab Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().RowCount() == 3; }));
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"D:\\Photos", "(LFNrenew.bat in start folder)", "All"},
                                              {"D:\\Photos", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(gui::windowText(form->Handle()), " (modified) - Tarvex!");

  focusCell(form->excludeGrid, 1, 1);
  gui::typeText(editorOf(form->excludeGrid), "C:\\Temp");
  // One Tab is enough here because the grid has a single data column. The new row is empty, unlike
  // the repeated row in the restoration grid.
  gui::pressKey(editorOf(form->excludeGrid), "Tab");
  ASSERT_TRUE(waitFor([&] { return exclude().RowCount() == 3; }));
  EXPECT_EQ(dataRows(exclude(), 1), (Rows{{"C:\\Temp"}, {""}}));
  EXPECT_EQ(restoration().RowCount(), 3);
}

TEST_F(MainFormTest, InsertAndDeleteRowFromTheToolBar) {
  fillRestoration(3);
  // The arguments are column, then row: the cursor goes to the first data column of row 2, the row
  // the button will copy.
  focusCell(form->stringgrid1, 1, 2);
  gui::clickAt(toolButton(insertRowButton));
  ASSERT_TRUE(waitFor([&] { return restoration().RowCount() == 5; }));
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"C:\\F1", "B1", "Up to 1"},
                                              {"C:\\F2", "B2", "Up to 2"},
                                              {"C:\\F2", "B2", "Up to 2"},
                                              {"C:\\F3", "B3", "Up to 3"}}));
  // The cursor keeps its row number although the rows from there on have moved down.
  EXPECT_EQ(restoration().Row(), 2);
  EXPECT_EQ(gui::windowText(form->Handle()), " (modified) - Tarvex!");
  gui::screenshot(form->Handle(), "main-window-row-inserted");

  // Deleting the last row moves the cursor to the new last row.
  focusCell(form->stringgrid1, 1, 4);
  gui::clickAt(toolButton(deleteRowButton));
  ASSERT_TRUE(waitFor([&] { return restoration().RowCount() == 4; }));
  EXPECT_EQ(restoration().Row(), 3);
}

TEST_F(MainFormTest, DeleteRowWithOneRowLeftDoesNothing) {
  focusCell(form->excludeGrid, 1, 1);
  gui::clickAt(toolButton(deleteRowButton));
  // The condition is never true, so this pumps messages for the full 500 ms and gives an unwanted
  // deletion time to show.
  gui::pumpUntil([] { return false; }, 500);
  EXPECT_EQ(exclude().RowCount(), 2);
  EXPECT_FALSE(form->List().RestorationListChanged());
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");
}

TEST_F(MainFormTest, HintsShowInTheStatusBar) {
  RECT go{};
  GetWindowRect(form->OK.Handle(), &go);
  gui::clickAt({go.left + 3, go.top - 12});  // over the panel next to the button: no hint
  // The pointer is moved without a click, so hovering alone has to bring up the hint. It comes
  // from outside the button, which makes this a fresh entry.
  gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(go.left + 10) + " " + std::to_string(go.top + 10));
  ASSERT_TRUE(waitFor([&] { return form->StatusBar.SimpleText() == "Create a batch file to restore long filenames"; }));
  gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(toolButton(insertRowButton).x) + " " +
                       std::to_string(toolButton(insertRowButton).y));
  ASSERT_TRUE(waitFor([&] { return form->StatusBar.SimpleText() == "Insert row"; }));
}

TEST_F(MainFormTest, BrowseDialogCancelledChangesNothingAndAcceptedTakesTheFolder) {
  // The cell names the folder that the dialog is expected to return when OK is pressed without
  // choosing another one.
  restoration().SetCells(1, 1, "C:\\windows");
  focusCell(form->stringgrid1, 1, 1);
  // The dialog is modal: another thread waits for it and presses its button.
  const auto browse = [&](TImpStringgrid& grid, const char* caption, int button, bool screenshot = false) {
    // The watcher has to exist before the click handler is called, because that call does not
    // return until the dialog is closed.
    DialogWatcher answerer(caption, [button, screenshot](HWND dialog) {
      if (screenshot) gui::screenshotFromThread(dialog, "main-window-browse-dialog");
      // Posts the notification that a pressed button sends to its dialog. Posting returns at once,
      // so the watcher's thread does not wait for the dialog to handle it.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    });
    form->excludeGridElippsisclicked(&grid, 1, 1);
  };

  browse(restoration(), "Choose restoration start folder", IDCANCEL, true);
  EXPECT_EQ(restoration().Cells(1, 1), "C:\\windows");
  EXPECT_FALSE(form->List().RestorationListChanged());

  // The text is the same after OK as after Cancel, so the changed mark is what tells an accepted
  // folder from a cancelled dialog.
  browse(restoration(), "Choose restoration start folder", IDOK);
  EXPECT_EQ(restoration().Cells(1, 1), "C:\\windows");
  EXPECT_TRUE(form->List().RestorationListChanged());

  exclude().SetCells(1, 1, "C:\\users");
  focusCell(form->excludeGrid, 1, 1);
  // The exclude grid's dialog has a caption of its own, ending in "directory" where the other says
  // "folder", and the watcher is given that exact text.
  browse(exclude(), "Choose restoration start directory", IDOK);
  EXPECT_EQ(exclude().Cells(1, 1), "C:\\users");
}

TEST_F(MainFormTest, TheWindowCannotBeDraggedSmallerThanItsMinimum) {
  RECT frame{};
  GetWindowRect(form->Handle(), &frame);
  // Two pixels inside the bottom right corner is still on the sizing frame, where a drag resizes
  // both directions.
  const POINT corner{frame.right - 2, frame.bottom - 2};
  gui::drag({corner, {corner.x - 100, corner.y - 80}, {corner.x - 300, corner.y - 200}});
  // The sizing loop holds the mouse capture, so its release shows that the drag is over. The
  // result is not asserted here: after a timeout the two checks below report the size actually
  // reached.
  waitFor([&] {
    GetWindowRect(form->Handle(), &frame);
    return GetCapture() == nullptr && frame.right - frame.left == 546 && frame.bottom - frame.top == 332;
  });
  EXPECT_EQ(frame.right - frame.left, 546);
  EXPECT_EQ(frame.bottom - frame.top, 332);
  // The restoration grid still spans the width, and the status bar sits at the bottom.
  EXPECT_EQ(form->stringgrid1.Width(), form->ClientWidth());
  EXPECT_EQ(form->StatusBar.Top() + form->StatusBar.Height(), form->ClientHeight());
}

TEST_F(MainFormTest, AltGAndEnterStartARunFromTheGridsAndTheFlag) {
  exclude().SetCells(1, 1, "C:\\Temp");
  // The shortcut is pressed inside a cell's editor, so it has to reach the check box from there.
  gui::pressKey(editorOf(form->stringgrid1), "alt+i");
  ASSERT_TRUE(waitFor([&] { return form->debugFlag.Checked(); }));
  EXPECT_TRUE(form->List().DebugFlag());
  EXPECT_EQ(gui::windowText(form->Handle()), " (modified) - Tarvex!");

  gui::pressKey(form->debugFlag.Handle(), "alt+g");
  ASSERT_TRUE(waitFor([&] { return runs.size() == 1; }));
  EXPECT_EQ(runs[0].restoration, (Rows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(runs[0].exclude, (Rows{{"C:\\Temp"}}));
  EXPECT_TRUE(runs[0].debug);
  // Go's runs never lower the count of the command line's runs, so cannot end the program early.
  EXPECT_FALSE(runs[0].counted);

  // Enter on the check box starts a run as Go does, which brings the recorded runs to two.
  gui::pressKey(form->debugFlag.Handle(), "Return");
  ASSERT_TRUE(waitFor([&] { return runs.size() == 2; }));
  // Enter in a cell stays in the cell.
  gui::pressKey(editorOf(form->stringgrid1), "Return");
  // Pumps for the full 300 ms so that a run wrongly started by Enter would be recorded before the
  // count is checked.
  gui::pumpUntil([] { return false; }, 300);
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(MainFormTest, TabWalksTheControls) {
  form->debugFlag.SetFocus();
  gui::pressKey(GetFocus(), "Tab");
  ASSERT_TRUE(waitFor([&] { return GetFocus() == form->OK.Handle(); }));
  gui::pressKey(GetFocus(), "Tab");
  // The focus may be on the grid itself or on the cell editor that is its child window, and either
  // counts as having reached the grid.
  ASSERT_TRUE(waitFor([&] { return GetAncestor(GetFocus(), GA_PARENT) == form->stringgrid1.Handle() ||
                                   GetFocus() == form->stringgrid1.Handle(); }));
  // In a grid, Tab walks the cells.
  const int col = restoration().Col();
  gui::pressKey(GetFocus(), "Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().Col() == col + 1; }));
}

TEST_F(MainFormTest, APickListOpensInTheDepthColumn) {
  focusCell(form->stringgrid1, 3, 1);
  const TImpGridInplaceEdit& editor = *form->stringgrid1.InplaceEditor();
  // Clicks the centre of the drop-down button, which takes up the right end of the editor: half a
  // button width in from the edge, at half the height.
  gui::clickAt(gui::screenPoint(editor.Handle(), editor.Width() - editor.ButtonWidth() / 2, editor.Height() / 2));
  HWND list = nullptr;
  ASSERT_TRUE(waitFor([&] {
    // The pick list is looked up by class among the top-level windows. It may exist while hidden,
    // so being found is not enough and visibility is checked too.
    list = FindWindowA("TarvexPopupListbox", nullptr);
    return list && IsWindowVisible(list);
  }));
  gui::screenshot(form->Handle(), "main-window-pick-list");
  gui::pressKey(editorOf(form->stringgrid1), "Escape");
}

TEST_F(MainFormTest, LongCellsPastedLinesAndThousandsOfRowsLoseNothing) {
  // With the three characters of the drive this makes 299, more than the 260 of MAX_PATH, so a
  // buffer of that size would cut it.
  const std::string longFolder = "C:\\" + std::string(296, 'x');
  gui::typeText(editorOf(form->stringgrid1), longFolder);
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 1) == longFolder; }));

  // A pasted text with a line break stays whole in the cell (a paste
  // replaces the selection the way EM_REPLACESEL does).
  const std::string pasted = "C:\\first\r\nC:\\second";
  focusCell(form->excludeGrid, 1, 1);
  SendMessageA(editorOf(form->excludeGrid), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  ASSERT_TRUE(waitFor([&] { return exclude().Cells(1, 1) == pasted; })) << exclude().Cells(1, 1);

  for (TImpStringgrid* grid : {&restoration(), &exclude()}) {
    // 2001 rows are the heading and 2000 data rows, so the last data row has index 2000.
    grid->SetRowCount(2001);
    for (int row = 1; row <= 2000; ++row) grid->SetCells(1, row, "Row " + std::to_string(row));
  }
  focusCell(form->excludeGrid, 1, 1);
  gui::pressKey(editorOf(form->excludeGrid), "ctrl+End");
  ASSERT_TRUE(waitFor([&] { return exclude().Row() == 2000; }));
  // The exact top row depends on how many rows fit in the grid, so the check only asks that it has
  // scrolled close to the end.
  EXPECT_GT(exclude().TopRow(), 1900);
  EXPECT_EQ(exclude().Cells(1, 2000), "Row 2000");
  gui::screenshot(form->Handle(), "main-window-2000-rows");
}

}  // namespace
