#include "mainwindow/form/MainForm_win.h"

#include <shellapi.h>

#include "engine/Win32FileSystem.h"
#include "mainwindow/DroppedPath.h"
#include "platform/Application_win.h"
#include "services/launch/AboutInfo.h"
#include "services/launch/FormHelp.h"
#include "services/launch/SystemFolders_win.h"

namespace {

constexpr int clientWidth = 538;
constexpr int clientHeight = 286;
constexpr int windowHelpContext = 170;
constexpr int debugFlagHelpContext = 40;
// The longest dropped path taken; a longer one is cut to it.
constexpr int longestDroppedPath = 254;

FormSettings mainFormSettings() {
  return {.caption = "Tarvex!",
          .borderIcons = biSystemMenu | biMinimize | biMaximize | biHelp,
          .position = TPosition::poScreenCenter,
          .clientWidth = clientWidth,
          .clientHeight = clientHeight,
          .minTrackWidth = 546,
          .minTrackHeight = 332,
          .helpContext = windowHelpContext};
}

// The path of the first dropped item, made absolute against the current folder.
std::string firstDroppedPath(HDROP drop) {
  char name[longestDroppedPath + 1] = {};
  if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) == 0) return {};
  DragQueryFileA(drop, 0, name, sizeof name);
  char full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameA(name, MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? std::string(full, length) : std::string(name);
}

}  // namespace

TMainForm::TMainForm(StartRun startRun, TRegistry& registry, HelpViewer& help)
    : TForm(mainFormSettings()),
      ToolBar1(*this, 28, 25, 23),
      stringgrid1(*this, GridSettings{.left = 0, .top = 28, .width = clientWidth, .height = 133}),
      Splitter1(*this, stringgrid1, 3, 30),
      StatusBar(*this, 19),
      excludePanel(*this),
      excludeGrid(excludePanel, GridSettings{.left = 0, .top = 0, .width = 297, .height = 103}),
      debugFlag(excludePanel, {.left = 312,
                               .top = 8,
                               .width = 185,
                               .height = 17,
                               .caption = "&Include debug display",
                               .hint = "Includes extra information in the batch file for debugging",
                               .helpContext = debugFlagHelpContext}),
      OK(excludePanel, {.left = 442,
                        .top = 32,
                        .width = 87,
                        .height = 25,
                        .caption = "&Go",
                        .hint = "Create a batch file to restore long filenames",
                        .kind = TBitBtnKind::bkOK}),
      BrowseDirectory({.caption = "Choose restoration start folder",
                       .title = "&Folder to start saving long filenames from",
                       .directoriesOnly = true}),
      browseExcludeFolder(
          {.caption = "Choose restoration start directory", .title = "&Folder to exclude from long filename backup"}),
      Hints(*this),
      list(stringgrid1.Grid(), excludeGrid.Grid()),
      listCommands(list, listFiles, *this),
      commandLine(list, *this),
      registry(registry),
      formInfo(*this, registry, programFile()),
      launcher([this](const std::string& text) { statusBarText(text); }),
      help(help),
      run(std::move(startRun)) {
  list.setUpGrids();
  buildMenus();
  buildToolBar();
  // The placement applies to the window as designed, menu bar included.
  formInfo.SetAppName("Tarvex!");
  formInfo.SetFormName(Name());
  formInfo.Loaded();
  stringgrid1.SetAlign(TAlign::alTop);
  excludePanel.SetAlign(TAlign::alClient);
  excludeGrid.SetAlign(TAlign::alLeft);

  list.OnDebugFlag = [this](TObject*) { debugFlag.SetChecked(list.DebugFlag()); };
  debugFlag.OnClick = [this](TObject*) { list.SetDebugFlag(debugFlag.Checked()); };
  OK.OnClick = [this](TObject*) { OKClick(); };
  Hints.Add(debugFlag);
  Hints.Add(OK);
  OnControlHelp = [this](TObject*, int context) {
    bool callHelp = false;
    FormHelp(this->help, helpCommandContext, context, callHelp);
  };
  OnCloseQuery = [this](TObject*, bool& CanClose) {
    CanClose = listCommands.FormCloseQuery(commandLine.exitWhenDone());
  };
  for (TImpStringgrid* grid : {&stringgrid1.Grid(), &excludeGrid.Grid()}) {
    grid->OnElippsisclicked = [this](TObject* sender, int col, int row) {
      excludeGridElippsisclicked(sender, col, row);
    };
  }

  setAboutInfo("Tarvex!", "3.6");
  getRegistry();
  Application().OnHint = [this](TObject*) {
    if (!Application().Hint().empty()) statusBarText(Application().Hint());
  };
}

TMainForm::~TMainForm() {
  Application().OnMessage = nullptr;
  Application().OnHint = nullptr;
}

void TMainForm::startUp(const std::vector<std::string>& words) {
  AfterCreate();
  commandLine.processCommandLine(words);
  if (!Application().Terminated()) Show();
}

void TMainForm::AfterCreate() {
  DragAcceptFiles(Handle(), TRUE);
  Application().OnMessage = [this](MSG& message, bool& handled) { AppMessage(message, handled); };
  Application().OnHint = [this](TObject*) { statusBarText(Application().Hint()); };
  statusBarStandardText();
  listCommands.rebuildFileHistoryMenu();
  list.stringgrid1.SetRows(1, {"", "", defaultBatchFileText, allDepthText});
  list.excludeGrid.SetRows(1, {});
  list.setRestorationListChanged(false);
  setApplicationTitle();
}

void TMainForm::statusBarText(const std::string& text) { StatusBar.SetSimpleText(text); }

void TMainForm::statusBarStandardText() {
  statusBarText("Drag and drop folder or files to set start path or output file");
}

void TMainForm::setApplicationTitle() { listCommands.setApplicationTitle(); }

void TMainForm::OKClick() { run(list.runList(list.DebugFlag()), {}); }

void TMainForm::startRun(const RunList& runList, RunEnded onEnded) { run(runList, std::move(onEnded)); }

void TMainForm::terminate(int exitStatus) {
  exitCode = exitStatus;
  Application().Terminate();
}

TImpStringgrid* TMainForm::activeGrid() {
  const TControl* focused = ActiveControl();
  if (!focused) return nullptr;
  for (TImpStringgridWindow* window : {&stringgrid1, &excludeGrid}) {
    if (focused == window || focused->Parent() == window) return &window->Grid();
  }
  return nullptr;
}

void TMainForm::SpeedButton4Click() { list.SpeedButton4Click(activeGrid()); }

void TMainForm::deleteButtonClick() { list.deleteButtonClick(activeGrid()); }

void TMainForm::excludeGridElippsisclicked(TObject* Sender, int, int) {
  auto& grid = *static_cast<TImpStringgrid*>(Sender);
  TBrowseDirectoryDlg& dialog = &grid == &list.stringgrid1 ? BrowseDirectory : browseExcludeFolder;
  dialog.SetSelection(grid.Cells(grid.Col(), grid.Row()));
  if (dialog.Execute(this)) list.folderChosen(grid, dialog.Selection());
}

void TMainForm::AppMessage(MSG& Msg, bool& Handled) {
  if (Msg.message != WM_DROPFILES) return;
  Handled = true;
  const auto drop = reinterpret_cast<HDROP>(Msg.wParam);
  if (const std::string path = firstDroppedPath(drop); !path.empty()) {
    statusBarText(testThenAdd(list, win32FileSystem(), path));
  }
  DragFinish(drop);
}
