#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/Impstringgrid_win.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/listfile/ListFileCommands.h"
#include "mainwindow/listfile/ListFileWindow.h"
#include "mainwindow/RestorationList.h"
#include "mainwindow/listfile/Win32ListFiles_win.h"
#include "platform/BitBtn_win.h"
#include "platform/BrowseDirectoryDlg_win.h"
#include "platform/CheckBox_win.h"
#include "platform/Commands_win.h"
#include "platform/Form_win.h"
#include "platform/HintPopups_win.h"
#include "platform/Panel_win.h"
#include "platform/Splitter_win.h"
#include "platform/StatusBar_win.h"
#include "platform/ToolBar_win.h"
#include "services/settings/FormInfo.h"
#include "services/launch/HelpViewer.h"
#include "mainwindow/menus/MenuItemData.h"
#include "services/settings/Registry.h"
#include "services/launch/ShellLauncher_win.h"

// The main window: the restoration list in its two grids and the debug
// flag, the tool bar and menus of its commands, the status bar, and "&Go".
// It answers the list file commands, the command line and the placement
// memory for what they need of a window.
class TMainForm : public TForm, public ListFileWindow, public TPlacedForm, public CommandLineHost {
 public:
  // Starts a restoration run over a list taken from the grids; onEnded (may be empty)
  // learns on this thread how it ended.
  using StartRun = std::function<void(const RunList& list, RunEnded onEnded)>;

  // Creates the window hidden, its placement restored, help and settings read
  // (settings and placement are kept in registry, help is shown by help).
  TMainForm(StartRun startRun, TRegistry& registry, HelpViewer& help);
  ~TMainForm() override;

  // Everything before the message loop: AfterCreate, then the command line,
  // then the window shows, unless the command line already ended the program.
  void startUp(const std::vector<std::string>& words);
  // Drop target, message hook, status text, history menu, grids and title.
  void AfterCreate();
  // Writes the settings, then the placement; a value that cannot be written
  // is shown and skips the rest.
  void FormDestroy();

  TRestorationList& List() { return list; }
  TListFileCommands& ListCommands() { return listCommands; }
  TCommandLine& CommandLine() { return commandLine; }
  // The exit status the command line asked for.
  int ExitCode() const { return exitCode; }

  void statusBarText(const std::string& text) override;
  void statusBarStandardText();
  // The window's caption and the application's title.
  void setApplicationTitle();

  void OKClick();
  void SpeedButton4Click();
  void deleteButtonClick();
  void excludeGridElippsisclicked(TObject* Sender, int Col, int Row);
  void About1Click();
  void getRegistry();
  void SaveRegistry();

  // ListFileWindow
  bool ExecuteFileDialog(const FileDialogSettings& dialog, std::string& path) override;
  TModalResult Confirm(const std::string& question) override;
  void ShowError(const std::string& text) override;
  void SetTitle(const std::string& title) override;
  void SetFileHistoryItems(const std::vector<std::string>& captions) override;

  // TPlacedForm
  std::string Name() const override { return "MainForm"; }
  TRect NormalBounds() const override;
  void SetWidth(int value) override;
  void SetHeight(int value) override;
  void SetLeft(int value) override;
  void SetTop(int value) override;
  TWindowState WindowState() const override { return TForm::WindowState(); }
  void SetWindowState(TWindowState value) override { TForm::SetWindowState(value); }
  void SetPositionDesigned() override { SetPosition(TPosition::poDesigned); }
  bool TitleBarReachable() const override;
  void RestoreDesignedPlacement() override;

  // CommandLineHost
  void startRun(const RunList& list, RunEnded onEnded) override;
  std::optional<std::string> insertList(const std::string& fileName) override;
  void terminate(int exitStatus) override;

  TToolBar ToolBar1;
  TImpStringgridWindow stringgrid1;
  TSplitter Splitter1;
  TStatusBar StatusBar;
  TPanel excludePanel;
  TImpStringgridWindow excludeGrid;
  TCheckBox debugFlag;
  TBitBtn OK;
  TBrowseDirectoryDlg BrowseDirectory;
  TBrowseDirectoryDlg browseExcludeFolder;
  // The hints of the check box and Go, as pop-ups.
  THintPopups Hints;

 private:
  void buildMenus();
  void buildToolBar();
  // Adds entry to menu at index, running its command.
  void addMenuItem(TMenuItem& menu, int index, const MenuItemData& entry);
  // The id of a command of the window, bound to menuClick.
  int commandId(TMenuHandler handler, int tag);
  void menuClick(TMenuHandler handler, int tag);
  // F1 in an open menu: the highlighted entry's topic, or its menu's.
  void menuHelp();
  // The shell's files-dropped message: the first item goes to row 1.
  void AppMessage(MSG& Msg, bool& Handled);
  // The grid that has the keyboard focus, itself or in its cell editor.
  TImpStringgrid* activeGrid();

  TCommandTable commandTable;
  TRestorationList list;
  Win32ListFiles listFiles;
  TListFileCommands listCommands;
  TCommandLine commandLine;
  TRegistry& registry;
  TFormInfo formInfo;
  ShellLauncher launcher;
  HelpViewer& help;
  StartRun run;
  int exitCode = 0;
};
