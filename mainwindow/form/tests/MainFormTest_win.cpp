#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/form/tests/MainFormFixture_win.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/WinTree.h"

namespace {

const std::string batch = "(LFNrenew.bat in start folder)";

TEST_F(MainFormTest, OpensWithItsLayoutTheDefaultListAndTheTitle) {
  EXPECT_EQ(form->ClientWidth(), 538);
  EXPECT_EQ(form->ClientHeight(), 286);
  EXPECT_EQ(form->ToolBar1.Height(), 28);
  EXPECT_EQ(form->stringgrid1.Top(), 28);
  EXPECT_EQ(form->stringgrid1.Height(), 133);
  EXPECT_EQ(form->stringgrid1.Width(), 538);
  EXPECT_EQ(form->Splitter1.Height(), 3);
  EXPECT_EQ(form->excludePanel.Top(), 164);
  EXPECT_EQ(form->excludeGrid.Width(), 297);
  EXPECT_EQ(form->StatusBar.Height(), 19);
  EXPECT_EQ(form->StatusBar.Top(), 286 - 19);
  EXPECT_EQ((std::vector<int>{form->debugFlag.Left(), form->debugFlag.Top(), form->debugFlag.Width()}),
            (std::vector<int>{312, 8, 185}));
  EXPECT_EQ((std::vector<int>{form->OK.Left(), form->OK.Top(), form->OK.Width(), form->OK.Height()}),
            (std::vector<int>{442, 32, 87, 25}));
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(dataRows(exclude(), 1), (Rows{{""}}));
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");
  // Centred with its menu bar in place.
  RECT frame{};
  GetWindowRect(form->Handle(), &frame);
  EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2);
  EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2);
  gui::screenshot(form->Handle(), "main-window");
  gui::screenshot(GetDesktopWindow(), "main-window-on-the-screen");
}

// Row 1 of the restoration grid at the moment the main window first shows.
Rows rowOneAtFirstShow;
const TMainForm* shownForm = nullptr;

LRESULT CALLBACK watchFirstShow(int code, WPARAM wParam, LPARAM lParam) {
  const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && shownForm && call.hwnd == shownForm->Handle() && call.message == WM_SHOWWINDOW &&
      call.wParam && rowOneAtFirstShow.empty()) {
    rowOneAtFirstShow = {dataRows(shownForm->stringgrid1.Grid(), 3).front()};
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MainFormTest, StartUpAppliesTheCommandLineBeforeTheWindowFirstShows) {
  form.reset();
  rowOneAtFirstShow.clear();
  const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, watchFirstShow, nullptr, GetCurrentThreadId());
  // The window is made before the hook can know it: it is known by its handle once made.
  form = std::make_unique<TMainForm>([](const RunList&, CommandLineHost::RunEnded) {}, registry, help);
  shownForm = form.get();
  Application().SetMainForm(form.get());
  form->startUp({"D:\\Data", "/3"});
  UnhookWindowsHookEx(hook);
  shownForm = nullptr;
  EXPECT_EQ(rowOneAtFirstShow, (Rows{{"D:\\Data", batch, "Up to 3"}}));
  EXPECT_EQ(form->StatusBar.SimpleText(), "Drag and drop folder or files to set start path or output file");
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");
}

TEST_F(MainFormTest, StoredSettingsReachTheWindowAtStart) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const auto text = [&](const char* name, const std::string& value) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  };
  text("StartPath", "E:\\Stored");
  text("OutputBatchName", "E:\\stored.bat");
  text("DirDepthStr", "Up to 4");
  text("fileHistory1", "E:\\Lists\\one.lfn");
  text("fileHistory2", "E:\\Lists\\two.lfn");
  const DWORD on = 1;
  RegSetValueExA(key, "debugMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
  RegCloseKey(key);

  // The window's creation reads them: row 1, the flag and the history.
  form.reset();
  form = std::make_unique<TMainForm>([](const RunList&, CommandLineHost::RunEnded) {}, registry, help);
  EXPECT_EQ(dataRows(restoration(), 3).front(), (std::vector<std::string>{"E:\\Stored", "E:\\stored.bat", "Up to 4"}));
  EXPECT_TRUE(form->debugFlag.Checked());

  // Start-up then opens the default list with the words on top; the flag and the history stay.
  Application().SetMainForm(form.get());
  form->startUp({"/X"});
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"c:\\", batch, "None"}}));
  EXPECT_TRUE(form->debugFlag.Checked());
  TMenuItem& file = form->Menu().Items().Items(0);
  ASSERT_EQ(file.Count(), 13);
  EXPECT_EQ((std::vector<std::string>{file.Items(9).Caption(), file.Items(10).Caption()}),
            (std::vector<std::string>{"&1 E:\\Lists\\one.lfn", "&2 E:\\Lists\\two.lfn"}));
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");
  gui::screenshot(form->Handle(), "main-window-stored-settings");
}

TEST_F(MainFormTest, TabInTheLastCellOfEachGridAppendsARowAndMarksTheList) {
  gui::typeText(gui::editorHandle(form->stringgrid1), "D:\\Photos");
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 1) == "D:\\Photos"; }));
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");  // typing leaves the mark alone

  gui::pressKey(gui::editorHandle(form->stringgrid1), "Tab Tab Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().RowCount() == 3; }));
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"D:\\Photos", "(LFNrenew.bat in start folder)", "All"},
                                              {"D:\\Photos", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(gui::windowText(form->Handle()), " (modified) - Tarvex!");

  focusCell(form->excludeGrid, 1, 1);
  gui::typeText(gui::editorHandle(form->excludeGrid), "C:\\Temp");
  gui::pressKey(gui::editorHandle(form->excludeGrid), "Tab");
  ASSERT_TRUE(waitFor([&] { return exclude().RowCount() == 3; }));
  EXPECT_EQ(dataRows(exclude(), 1), (Rows{{"C:\\Temp"}, {""}}));
  EXPECT_EQ(restoration().RowCount(), 3);
}

TEST_F(MainFormTest, InsertAndDeleteRowFromTheToolBar) {
  fillRestoration(3);
  focusCell(form->stringgrid1, 1, 2);
  gui::clickAt(toolButton(insertRowButton));
  ASSERT_TRUE(waitFor([&] { return restoration().RowCount() == 5; }));
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"C:\\F1", "B1", "Up to 1"},
                                              {"C:\\F2", "B2", "Up to 2"},
                                              {"C:\\F2", "B2", "Up to 2"},
                                              {"C:\\F3", "B3", "Up to 3"}}));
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
  gui::pumpUntil([] { return false; }, 500);
  EXPECT_EQ(exclude().RowCount(), 2);
  EXPECT_FALSE(form->List().RestorationListChanged());
  EXPECT_EQ(gui::windowText(form->Handle()), "Tarvex!");
}

TEST_F(MainFormTest, HintsShowInTheStatusBar) {
  RECT go{};
  GetWindowRect(form->OK.Handle(), &go);
  // On the panel left of the button, below the check box: no hint.
  gui::clickAt({go.left - 20, go.top + 12});
  gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(go.left + 10) + " " +
                       std::to_string(go.top + 10));
  ASSERT_TRUE(waitFor([&] { return form->StatusBar.SimpleText() == "Create a batch file to restore long filenames"; }));
  gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(toolButton(insertRowButton).x) + " " +
                       std::to_string(toolButton(insertRowButton).y));
  ASSERT_TRUE(waitFor([&] { return form->StatusBar.SimpleText() == "Insert row"; }));
}

// The control whose hint the pop-up shows, while it shows one.
HWND hintShownFor(HWND popup, std::string& text) {
  if (!IsWindowVisible(popup)) return nullptr;
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  if (!SendMessageA(popup, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool))) return nullptr;
  char shown[256] = {};
  tool.lpszText = shown;
  SendMessageA(popup, TTM_GETTEXTA, sizeof shown, reinterpret_cast<LPARAM>(&tool));
  text = shown;
  return reinterpret_cast<HWND>(tool.uId);
}

TEST_F(MainFormTest, TheCheckBoxAndGoShowTheirHintsAsPopUps) {
  struct Case {
    TControl& control;
    std::string hint;
    std::string screenshot;
  };
  const Case cases[] = {
      {form->debugFlag, "Includes extra information in the batch file for debugging", "hint-debug-flag"},
      {form->OK, "Create a batch file to restore long filenames", "hint-go"},
  };
  for (const Case& c : cases) {
    RECT bounds{};
    GetWindowRect(c.control.Handle(), &bounds);
    gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(bounds.left + 8) + " " +
                         std::to_string(bounds.top + 6));
    std::string text;
    ASSERT_TRUE(waitFor([&] { return hintShownFor(form->Hints.Handle(), text) == c.control.Handle(); })) << c.hint;
    EXPECT_EQ(text, c.hint);
    gui::screenshot(form->Handle(), c.screenshot);
    gui::screenshot(form->Hints.Handle(), c.screenshot + "-pop-up");
  }
}

TEST_F(MainFormTest, ShiftF1AsksForTheTopicOfTheControlWithTheFocus) {
  struct Case {
    HWND control;
    std::string call;
    std::string screenshot;
  };
  const Case cases[] = {
      {form->debugFlag.Handle(), "context 40", "help-debug-flag-topic"},
      {gui::editorHandle(form->stringgrid1), "context 170", "help-main-window-topic"},
  };
  for (const Case& c : cases) {
    const std::size_t before = help.Calls().size();
    gui::pressKey(c.control, "shift+F1");
    ASSERT_TRUE(waitFor([&] { return help.Calls().size() > before; })) << c.call;
    EXPECT_EQ(help.Calls().back(), c.call);
    HWND topic = nullptr;
    ASSERT_TRUE(waitFor([&] { return gui::isUp(topic = FindWindowA(nullptr, "Tarvex! Help")); }));
    gui::screenshot(topic, c.screenshot);
    PostMessageA(topic, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitFor([&] { return !IsWindowVisible(topic); }));
  }
}

TEST_F(MainFormTest, AFolderChosenInEachBrowseDialogLandsInTheCellAndCancelChangesNothing) {
  // The browser lists no hidden folders, such as the temporary one may be.
  const std::string folder = "C:\\Tarvex browse test\\";
  wintree::makeFolder(folder);
  struct Case {
    TImpStringgridWindow& grid;
    std::string caption;
    std::string chosen;
  };
  const Case cases[] = {
      {form->stringgrid1, "Choose restoration start folder", folder + "Chosen Start Folder"},
      {form->excludeGrid, "Choose restoration start directory", folder + "Left Out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    wintree::makeFolder(c.chosen);
    form->List().setRestorationListChanged(false);
    c.grid.Grid().SetCells(1, 1, "C:\\windows");
    focusCell(c.grid, 1, 1);
    {
      DialogWatcher cancelled(c.caption, [&](HWND dialog) {
        watched::screenshot(
            dialog, c.grid.Handle() == form->stringgrid1.Handle() ? "browse-start-folder" : "browse-exclude-folder");
        watched::clickControl(dialog, IDCANCEL);
      });
      form->excludeGridElippsisclicked(&c.grid.Grid(), 1, 1);
      ASSERT_TRUE(cancelled.Finished());
    }
    EXPECT_EQ(c.grid.Grid().Cells(1, 1), "C:\\windows");
    EXPECT_FALSE(form->List().RestorationListChanged());

    DialogWatcher chosen(c.caption, [&](HWND dialog) {
      SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(c.chosen.c_str()));
      watched::clickControl(dialog, IDOK);
    });
    form->excludeGridElippsisclicked(&c.grid.Grid(), 1, 1);
    ASSERT_TRUE(chosen.Finished());
    EXPECT_EQ(c.grid.Grid().Cells(1, 1), c.chosen);
    EXPECT_TRUE(form->List().RestorationListChanged());
  }
  wintree::removeTree(folder);
}

TEST_F(MainFormTest, TheWindowCannotBeDraggedSmallerThanItsMinimum) {
  RECT frame{};
  GetWindowRect(form->Handle(), &frame);
  const POINT corner{frame.right - 2, frame.bottom - 2};
  gui::drag({corner, {corner.x - 100, corner.y - 80}, {corner.x - 300, corner.y - 200}});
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
  gui::pressKey(gui::editorHandle(form->stringgrid1), "alt+i");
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

  gui::pressKey(form->debugFlag.Handle(), "Return");
  ASSERT_TRUE(waitFor([&] { return runs.size() == 2; }));
  // Enter in a cell stays in the cell.
  gui::pressKey(gui::editorHandle(form->stringgrid1), "Return");
  gui::pumpUntil([] { return false; }, 300);
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(MainFormTest, TabWalksTheControls) {
  form->debugFlag.SetFocus();
  gui::pressKey(GetFocus(), "Tab");
  ASSERT_TRUE(waitFor([&] { return GetFocus() == form->OK.Handle(); }));
  gui::pressKey(GetFocus(), "Tab");
  ASSERT_TRUE(waitFor([&] {
    return GetAncestor(GetFocus(), GA_PARENT) == form->stringgrid1.Handle() || GetFocus() == form->stringgrid1.Handle();
  }));
  // In a grid, Tab walks the cells.
  const int col = restoration().Col();
  gui::pressKey(GetFocus(), "Tab");
  ASSERT_TRUE(waitFor([&] { return restoration().Col() == col + 1; }));
}

TEST_F(MainFormTest, APickListOpensInTheDepthColumn) {
  focusCell(form->stringgrid1, 3, 1);
  const TImpGridInplaceEdit& editor = *form->stringgrid1.InplaceEditor();
  gui::clickAt(gui::screenPoint(editor.Handle(), editor.Width() - editor.ButtonWidth() / 2, editor.Height() / 2));
  HWND list = nullptr;
  ASSERT_TRUE(waitFor([&] {
    list = FindWindowA("TarvexPopupListbox", nullptr);
    return list && IsWindowVisible(list);
  }));
  gui::screenshot(form->Handle(), "main-window-pick-list");
  gui::pressKey(gui::editorHandle(form->stringgrid1), "Escape");
}

TEST_F(MainFormTest, LongCellsPastedLinesAndThousandsOfRowsLoseNothing) {
  const std::string longFolder = "C:\\" + std::string(296, 'x');
  gui::typeText(gui::editorHandle(form->stringgrid1), longFolder);
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 1) == longFolder; }));

  // A pasted text with a line break stays whole in the cell (a paste
  // replaces the selection the way EM_REPLACESEL does).
  const std::string pasted = "C:\\first\r\nC:\\second";
  focusCell(form->excludeGrid, 1, 1);
  SendMessageA(gui::editorHandle(form->excludeGrid), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  ASSERT_TRUE(waitFor([&] { return exclude().Cells(1, 1) == pasted; })) << exclude().Cells(1, 1);

  for (TImpStringgrid* grid : {&restoration(), &exclude()}) {
    grid->SetRowCount(2001);
    for (int row = 1; row <= 2000; ++row) grid->SetCells(1, row, "Row " + std::to_string(row));
  }
  focusCell(form->excludeGrid, 1, 1);
  gui::pressKey(gui::editorHandle(form->excludeGrid), "ctrl+End");
  ASSERT_TRUE(waitFor([&] { return exclude().Row() == 2000; }));
  EXPECT_GT(exclude().TopRow(), 1900);
  EXPECT_EQ(exclude().Cells(1, 2000), "Row 2000");
  gui::screenshot(form->Handle(), "main-window-2000-rows");
}

}  // namespace
