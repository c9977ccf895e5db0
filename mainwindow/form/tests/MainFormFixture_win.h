#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basics/ThreadPrimitives.h"
#include "controls/ImpGridInplaceEdit_win.h"
#include "mainwindow/form/MainForm_win.h"
#include "platform/Application_win.h"
#include "services/launch/HtmlHelpViewer_win.h"
#include "services/settings/Registry_win.h"
#include "tests/support/GridDriver_win.h"
#include "tests/support/GridRows.h"
#include "tests/support/GuiDriver_win.h"

using gui::waitFor;

struct StartedRun {
  Rows restoration;
  Rows exclude;
  bool debug;
  bool counted;  // its end reaches the command line's count of runs
};

// Writes down every help request, from any thread's point of view, and shows
// the help file as the program does.
class HelpRequests final : public HelpViewer {
 public:
  std::vector<std::string> Calls() const {
    const MutexLock guard(lock);
    return calls;
  }

  bool helpShowContents() override { return record("contents") && html.helpShowContents(); }
  bool helpShowIndex() override { return record("index") && html.helpShowIndex(); }
  bool helpShowContext(int context) override {
    return record("context " + std::to_string(context)) && html.helpShowContext(context);
  }

 private:
  bool record(const std::string& call) {
    const MutexLock guard(lock);
    calls.push_back(call);
    return true;
  }

  mutable Mutex lock;
  std::vector<std::string> calls;
  HtmlHelpViewer html;
};

constexpr const char* settingsKey = "SOFTWARE\\Velkor Software\\Tarvex!";

// The main window with its runs recorded instead of started; input comes
// from the X server through xdotool.
class MainFormTest : public testing::Test {
 protected:
  MainFormTest() {
    // Settings and a placement kept by an earlier program run would change the window's start.
    SHDeleteKeyA(HKEY_CURRENT_USER, settingsKey);
    open({});
    // Every test starts from the default list.
    form->List().resetRestorationList();
    focusCell(form->stringgrid1, 1, 1);
  }

  // A new main window, started up with these command-line words.
  void open(const std::vector<std::string>& words) {
    form.reset();
    form = std::make_unique<TMainForm>(
        [this](const RunList& list, CommandLineHost::RunEnded ended) {
          runs.push_back({dataRows(list), excludeRows(list), list.debug, static_cast<bool>(ended)});
        },
        registry, help);
    Application().SetMainForm(form.get());
    form->startUp(words);
    SetForegroundWindow(form->Handle());
  }

  ~MainFormTest() override {
    form.reset();
    Application().ProcessMessages();
  }

  TImpStringgrid& restoration() { return form->stringgrid1.Grid(); }
  TImpStringgrid& exclude() { return form->excludeGrid.Grid(); }
  void focusCell(TImpStringgridWindow& window, int col, int row) { gui::focusCell(form->Handle(), window, col, row); }

  // The middle of the index-th tool-bar button, in screen coordinates.
  POINT toolButton(int index) const {
    RECT button{};
    SendMessageA(form->ToolBar1.Handle(), TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
    return gui::screenPoint(form->ToolBar1.Handle(), (button.left + button.right) / 2,
                            (button.top + button.bottom) / 2);
  }

  void fillRestoration(int count) {
    restoration().SetRowCount(count + 1);
    for (int row = 1; row <= count; ++row) {
      const std::string n = std::to_string(row);
      restoration().SetRows(row, {"", "C:\\F" + n, "B" + n, "Up to " + n});
    }
  }

  TWin32Registry registry;
  HelpRequests help;
  std::vector<StartedRun> runs;
  std::unique_ptr<TMainForm> form;
};

constexpr int insertRowButton = 9;
constexpr int deleteRowButton = 10;
