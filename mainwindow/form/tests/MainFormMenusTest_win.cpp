// The main window's menus and tool buttons driven as a person does: real
// keys, real menus, the system's own dialogs answered from another thread.
#include <shlobj.h>

#include "mainwindow/form/tests/MainFormFixture_win.h"
#include "services/launch/About_win.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/WinTree.h"

namespace {

// The file name box of the system's open and save dialogs.
constexpr int fileNameCombo = 0x47c;
constexpr int fileNameEdit = 0x480;
constexpr int messageTextId = 0xFFFF;
constexpr int notepadButton = 6;

// Types path into an open or save dialog and presses its OK button.
void choosePath(HWND dialog, const std::string& path) {
  HWND name = GetDlgItem(dialog, fileNameCombo);
  if (!name) name = GetDlgItem(dialog, fileNameEdit);
  SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// Watches for a box with this caption, keeps its text and answers it.
class BoxAnswer {
 public:
  BoxAnswer(const char* caption, int button, std::string screenshot = {})
      : watcher(caption, [this, button, screenshot](HWND box) {
          text = watched::controlText(box, messageTextId);
          if (!screenshot.empty()) watched::screenshot(box, screenshot);
          watched::clickControl(box, button);
        }) {}

  // The box's text once it was answered; empty when none came.
  std::string Text() { return watcher.Finished() ? text : std::string(); }

 private:
  std::string text;
  DialogWatcher watcher;
};

// A file dialog with this title that is given path.
DialogWatcher pathChosen(const char* title, const std::string& path, std::string screenshot = {}) {
  return DialogWatcher(title, [path, screenshot](HWND dialog) {
    if (!screenshot.empty()) watched::screenshot(dialog, screenshot);
    choosePath(dialog, path);
  });
}

class MainFormMenus : public MainFormTest {
 protected:
  MainFormMenus() : folder(wintree::makeScratchFolder("main-form-menus")) {}

  // Keys to the window, as a person presses them; the menus they open run here.
  void press(const std::string& keys) { gui::pressKey(gui::editorHandle(form->stringgrid1), keys); }
  // Opens a menu by its access key, then picks an entry once the menu is up
  // and runs the command the menu left queued as it closed.
  void choose(const std::string& menuKey, const std::string& entryKey) {
    gui::chooseFromMenu(gui::editorHandle(form->stringgrid1), menuKey, entryKey);
  }

  // A saved list of these rows under the scratch folder.
  std::string savedList(const std::string& name, const Rows& rows) {
    const std::string path = folder + name;
    restoration().SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      restoration().SetRows(static_cast<int>(i) + 1, {"", rows[i][0], rows[i][1], rows[i][2]});
    }
    EXPECT_TRUE(form->ListCommands().saveRestorationList(path));
    form->List().resetRestorationList();
    return path;
  }

  std::string title() const { return gui::windowText(form->Handle()); }

  std::vector<std::string> fileMenuCaptions() {
    std::vector<std::string> captions;
    TMenuItem& file = form->Menu().Items().Items(0);
    for (int i = 0; i < file.Count(); ++i) captions.push_back(file.Items(i).Caption());
    return captions;
  }

  const std::string folder;
};

const Rows twoRows{{"D:\\One", "one.bat", "None"}, {"D:\\Two", "two.bat", "Up to 2"}};

TEST_F(MainFormMenus, SaveWithoutANameAsksForOneAndCancelKeepsTheListMarked) {
  form->List().setRestorationListChanged(true);
  DialogWatcher cancelled("Save Restoration List", [](HWND dialog) {
    watched::screenshot(dialog, "save-dialog");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  press("ctrl+s");
  ASSERT_TRUE(cancelled.Finished());
  waitFor([&] { return title() == " (modified) - Tarvex!"; });
  EXPECT_EQ(title(), " (modified) - Tarvex!");
}

TEST_F(MainFormMenus, SaveWhereNoFileCanBeMadeShowsTheErrorAndKeepsTheMark) {
  // A failed open still names the list, so Save goes straight to that name.
  const std::string path = folder + "no such folder\\list.lfn";
  {
    BoxAnswer error("Error", IDOK);
    form->ListCommands().openfile(path);
    EXPECT_EQ(error.Text(), "Cannot open file " + path);
  }
  form->List().setRestorationListChanged(true);
  BoxAnswer error("Error", IDOK, "save-error-box");
  press("ctrl+s");
  EXPECT_EQ(error.Text(), "Cannot create file " + path);
  EXPECT_EQ(title(), path + " (modified) - Tarvex!");
}

TEST_F(MainFormMenus, SavedListOpensFromTheHistoryAfterNew) {
  restoration().SetCells(1, 1, "E:\\Saved");
  form->List().setRestorationListChanged(true);
  const std::string path = folder + "saved";  // the dialog adds ".lfn"
  {
    DialogWatcher dialog = pathChosen("Save Restoration List", path);
    press("ctrl+s");
  }
  ASSERT_TRUE(waitFor([&] { return title() == path + ".lfn - Tarvex!"; })) << title();
  {
    BoxAnswer question("Confirm", IDYES);
    press("ctrl+n");
    EXPECT_EQ(question.Text(), "Clear all lines - Are you sure?");
  }
  EXPECT_EQ(title(), "Tarvex!");
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}}));

  gui::pressInMenu(gui::editorHandle(form->stringgrid1), "alt+f", [&](HWND) {
    watched::screenshot(form->Handle(), "file-menu-history");
    watched::runLinux("/usr/bin/xdotool key 1");
  });
  ASSERT_TRUE(waitFor([&] { return restoration().Cells(1, 1) == "E:\\Saved"; }));
  EXPECT_EQ(title(), path + ".lfn - Tarvex!");
}

TEST_F(MainFormMenus, OpenWhileChangedCancelKeepsTheListAndNoOpensTheFile) {
  const std::string path = savedList("two.lfn", twoRows);
  restoration().SetCells(1, 1, "E:\\Edited");
  form->List().setRestorationListChanged(true);
  {
    DialogWatcher dialog = pathChosen("Open Restoration List", path);
    BoxAnswer question("Confirm", IDCANCEL, "save-first-question");
    press("ctrl+o");
    EXPECT_EQ(question.Text(), "Restoration list has changed. Save it first?");
  }
  EXPECT_EQ(restoration().Cells(1, 1), "E:\\Edited");
  EXPECT_EQ(title(), " (modified) - Tarvex!");
  {
    DialogWatcher dialog = pathChosen("Open Restoration List", path);
    BoxAnswer question("Confirm", IDNO);
    press("ctrl+o");
    EXPECT_FALSE(question.Text().empty());
  }
  EXPECT_EQ(dataRows(restoration(), 3), twoRows);
  EXPECT_EQ(title(), path + " - Tarvex!");
}

TEST_F(MainFormMenus, InsertPutsTheListBetweenRowsOneAndTwo) {
  const std::string path = savedList("two.lfn", twoRows);
  fillRestoration(2);
  focusCell(form->stringgrid1, 1, 1);
  DialogWatcher dialog = pathChosen("Insert Restoration List", path);
  choose("alt+f", "i");
  ASSERT_TRUE(dialog.Finished());
  ASSERT_TRUE(waitFor([&] { return restoration().RowCount() == 5; }));
  EXPECT_EQ(dataRows(restoration(), 3),
            (Rows{{"C:\\F1", "B1", "Up to 1"}, twoRows[0], twoRows[1], {"C:\\F2", "B2", "Up to 2"}}));
  EXPECT_EQ(title(), " (modified) - Tarvex!");
}

TEST_F(MainFormMenus, HistoryKeepsTheLastFiveAndADeletedFileOpensAsAnError) {
  std::vector<std::string> paths;
  for (int n = 1; n <= 6; ++n) paths.push_back(savedList("list" + std::to_string(n) + ".lfn", twoRows));
  const std::vector<std::string> captions = fileMenuCaptions();
  const std::vector<std::string> history(captions.end() - 8, captions.end() - 2);
  EXPECT_EQ(history, (std::vector<std::string>{"-", "&1 " + paths[5], "&2 " + paths[4], "&3 " + paths[3],
                                               "&4 " + paths[2], "&5 " + paths[1]}));
  EXPECT_EQ(captions.back(), "E&xit");

  DeleteFileA(paths[5].c_str());
  BoxAnswer error("Error", IDOK);
  choose("alt+f", "1");
  EXPECT_EQ(error.Text(), "Cannot open file " + paths[5]);
  EXPECT_EQ(dataRows(restoration(), 3), (Rows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}}));
  EXPECT_EQ(title(), paths[5] + " - Tarvex!");
}

TEST_F(MainFormMenus, HistoryItemsKeepTheirCommandsThroughEveryRebuild) {
  const std::string first = savedList("first.lfn", twoRows);
  savedList("second.lfn", {{"D:\\Three", "three.bat", "All"}});
  const auto commandOf = [&](const std::string& caption) {
    TMenuItem& file = form->Menu().Items().Items(0);
    for (int i = 0; i < file.Count(); ++i) {
      if (file.Items(i).Caption() == caption) return file.Items(i).Command();
    }
    return 0;
  };
  const int second = commandOf("&2 " + first);
  ASSERT_NE(second, 0);
  for (int n = 0; n < 20; ++n) form->ListCommands().rebuildFileHistoryMenu();
  EXPECT_EQ(commandOf("&2 " + first), second);
  SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(second, 0), 0);
  EXPECT_EQ(dataRows(restoration(), 3), twoRows);
  EXPECT_EQ(title(), first + " - Tarvex!");
}

TEST_F(MainFormMenus, ClosingWithAChangedListAsksAndCancelKeepsTheWindow) {
  form->List().setRestorationListChanged(true);
  BoxAnswer question("Confirm", IDCANCEL);
  SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(question.Text(), "Restoration list has changed. Save it before exiting?");
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(Application().Terminated());
}

// A real shell drop of these paths, posted as the shell posts it.
void dropOn(HWND window, const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& path : paths) names += path + '\0';
  names += '\0';
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  std::copy(names.begin(), names.end(), reinterpret_cast<char*>(drop + 1));
  GlobalUnlock(memory);
  PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

TEST_F(MainFormMenus, DropsSetRowOneFromTheirFirstItemOnly) {
  fillRestoration(3);
  focusCell(form->stringgrid1, 1, 3);
  wintree::makeFile(folder + "Output batch file.bat");
  wintree::makeFolder(folder + "A long folder name");
  // A path of 254 characters, the longest a drop takes.
  ASSERT_LT(folder.size(), 248u);
  const std::string deepFolder = folder + std::string(248 - folder.size(), 'd');
  const std::string longest = deepFolder + "\\x.bat";
  ASSERT_EQ(longest.size(), 254u);
  wintree::makeFolder(deepFolder);
  wintree::makeFile(longest);
  struct Case {
    std::vector<std::string> paths;
    std::string status;
    Rows rowOne;
  };
  const Case cases[] = {
      {{folder + "A long folder name", folder + "Output batch file.bat"},
       "Accepted new start folder name via drag and drop",
       {{folder + "A long folder name", "B1", "Up to 1"}}},
      {{folder + "Output batch file.bat"},
       "Accepted new batch filename via drag and drop",
       {{folder + "A long folder name", folder + "Output batch file.bat", "Up to 1"}}},
      {{folder + "missing\\x"}, "No valid files/folders dropped", {}},
      {{longest},
       "Accepted new batch filename via drag and drop",
       {{folder + "A long folder name", longest, "Up to 1"}}},
  };
  for (const Case& c : cases) {
    form->StatusBar.SetSimpleText("");
    const Rows before = dataRows(restoration(), 3);
    dropOn(form->Handle(), c.paths);
    ASSERT_TRUE(waitFor([&] { return form->StatusBar.SimpleText() == c.status; })) << form->StatusBar.SimpleText();
    const Rows after = dataRows(restoration(), 3);
    EXPECT_EQ(Rows(after.begin(), after.begin() + 1), c.rowOne.empty() ? Rows{before[0]} : c.rowOne);
    EXPECT_EQ(Rows(after.begin() + 1, after.end()), Rows(before.begin() + 1, before.end()));
  }
  EXPECT_FALSE(form->List().RestorationListChanged());
}

TEST_F(MainFormMenus, TheAboutBoxShowsNameAndVersionFreshEachTime) {
  std::vector<HWND> boxes;
  for (const char* screenshot : {"about-box", ""}) {
    DialogWatcher box("About Tarvex!", [&](HWND about) {
      boxes.push_back(about);
      if (*screenshot) watched::screenshot(about, screenshot);
      watched::runLinux("/usr/bin/xdotool key Return");
    });
    choose("alt+h", "a");
    ASSERT_TRUE(box.Finished());
    const auto* shown = dynamic_cast<const TABox*>(TForm::containing(boxes.back()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ProductName.Caption(), "Tarvex! v3.6");
    EXPECT_FALSE(shown->Visible());
    // The program's own icon (this test carries the program's resources), in the box and on its title bar.
    const HICON programIcon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    ASSERT_NE(programIcon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(shown->ProgramIcon.Handle(), STM_GETICON, 0, 0)), programIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(shown->Handle(), WM_GETICON, ICON_BIG, 0)), programIcon);
  }
  EXPECT_NE(boxes[0], boxes[1]);
}

// Typed text goes on where it went: after the about box (closed by Esc) and
// after a question, the keyboard is back in the grid's editor.
TEST_F(MainFormMenus, TheKeyboardFocusComesBackToItsControlAfterADialogOrAMessageBox) {
  const HWND editor = gui::editorHandle(form->stringgrid1);
  ASSERT_EQ(GetFocus(), editor);
  {
    DialogWatcher box("About Tarvex!", [](HWND) { watched::runLinux("/usr/bin/xdotool key Escape"); });
    choose("alt+h", "a");
    ASSERT_TRUE(box.Finished());
  }
  EXPECT_TRUE(waitFor([&] { return GetFocus() == editor; })) << GetFocus();
  {
    BoxAnswer question("Confirm", IDNO);
    press("ctrl+n");
    EXPECT_EQ(question.Text(), "Clear all lines - Are you sure?");
  }
  EXPECT_TRUE(waitFor([&] { return GetFocus() == editor; })) << GetFocus();
  gui::screenshot(form->Handle(), "focus-back-in-the-grid");
}

// The help window, once it is up.
HWND helpWindow() {
  HWND window = nullptr;
  gui::pumpUntil([&] { return gui::isUp(window = FindWindowA(nullptr, "Tarvex! Help")); }, 30000);
  return window;
}

void closeHelp(HWND window) {
  PostMessageA(window, WM_CLOSE, 0, 0);
  gui::pumpUntil([&] { return !IsWindowVisible(window); }, 15000);
}

TEST_F(MainFormMenus, F1ShowsTheContentsAndInEachOpenMenuThatMenusTopic) {
  press("F1");
  ASSERT_TRUE(waitFor([&] { return !help.Calls().empty(); }));
  EXPECT_EQ(help.Calls(), std::vector<std::string>{"contents"});
  HWND window = helpWindow();
  ASSERT_NE(window, nullptr);
  gui::screenshot(window, "help-contents");
  closeHelp(window);

  // A menu's first entry has no topic of its own: it takes its menu's, or the window's.
  const std::pair<std::string, std::string> menus[] = {
      {"alt+f", "context 160"}, {"alt+t", "context 150"}, {"alt+h", "context 170"}};
  for (const auto& [key, call] : menus) {
    const std::size_t before = help.Calls().size();
    // The menu is closed afterwards whatever came of F1.
    gui::pressInMenu(gui::editorHandle(form->stringgrid1), key, [&](HWND) {
      watched::runLinux("/usr/bin/xdotool key F1");
      watched::waitFor([&] { return help.Calls().size() > before; });
      watched::runLinux("/usr/bin/xdotool key Escape Escape");
    });
    ASSERT_EQ(help.Calls().size(), before + 1) << key;
    EXPECT_EQ(help.Calls().back(), call);
    window = helpWindow();
    ASSERT_NE(window, nullptr);
    if (key == "alt+f") gui::screenshot(window, "help-file-menu-topic");
    closeHelp(window);
  }
}

TEST_F(MainFormMenus, TheNewOpenAndSaveToolButtonsRunTheirCommands) {
  {
    BoxAnswer question("Confirm", IDNO);
    gui::clickAt(toolButton(0));
    EXPECT_EQ(question.Text(), "Clear all lines - Are you sure?");
  }
  const std::pair<int, const char*> dialogs[] = {{1, "Open Restoration List"}, {2, "Save Restoration List"}};
  for (const auto& [button, title] : dialogs) {
    DialogWatcher dialog(title, [](HWND shown) { watched::clickControl(shown, IDCANCEL); });
    gui::clickAt(toolButton(button));
    EXPECT_TRUE(dialog.Finished()) << title;
  }
}

TEST_F(MainFormMenus, TheSessionsEndAsksTheCloseQuestion) {
  form->List().setRestorationListChanged(true);
  {
    BoxAnswer question("Confirm", IDCANCEL, "end-session-question");
    EXPECT_EQ(SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    EXPECT_EQ(question.Text(), "Restoration list has changed. Save it before exiting?");
  }
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(Application().Terminated());
  BoxAnswer question("Confirm", IDNO);
  EXPECT_EQ(SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_FALSE(question.Text().empty());
}

TEST_F(MainFormMenus, NotepadStartsFromItsToolButton) {
  gui::clickAt(toolButton(notepadButton));
  ASSERT_TRUE(waitFor([] { return FindWindowA("Notepad", nullptr) != nullptr; }));
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(form->StatusBar.SimpleText(), "Starting application " + std::string(system) + "\\notepad.exe");
  PostMessageA(FindWindowA("Notepad", nullptr), WM_CLOSE, 0, 0);
}

}  // namespace
