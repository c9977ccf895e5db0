/*
 * Builds the main window from its controls and ties them to the list object that holds the data of
 * both grids. Button clicks and ellipsis events arrive here, are matched to the grid they concern
 * and go on to the list, which edits the cells. In return the list announces a changed mark or
 * debug flag, and the title and check box are refreshed from it. Go passes both grids and the flag
 * to the callback received at construction.
 */
#include "mainwindow/MainForm_win.h"

#include <commctrl.h>

#include "mainwindow/ApplicationTitle.h"
#include "platform/Application_win.h"

namespace {

constexpr int clientWidth = 538;
constexpr int clientHeight = 286;

FormSettings mainFormSettings() {
  return {.caption = "Tarvex!",
          .borderIcons = biSystemMenu | biMinimize | biMaximize | biHelp,
          .position = TPosition::poScreenCenter,
          .clientWidth = clientWidth,
          .clientHeight = clientHeight,
          .minTrackWidth = 546,
          .minTrackHeight = 332};
}

}  // namespace

// Members are built in the order the class declares them, not in the order written here. Splitter1
// needs stringgrid1, excludeGrid needs excludePanel, and list needs both grids, so moving a
// declaration could hand over an object that does not exist yet.
TMainForm::TMainForm(StartRun startRun)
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
                               .hint = "Includes extra information in the batch file for debugging"}),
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
      browseExcludeFolder({.caption = "Choose restoration start directory",
                           .title = "&Folder to exclude from long filename backup"}),
      list(stringgrid1.Grid(), excludeGrid.Grid()),
      startRun(std::move(startRun)) {
  ToolBar1.AddButton({.hint = "Insert row", .image = standardToolImage(STD_PASTE)}, [this] { SpeedButton4Click(); });
  ToolBar1.AddButton({.hint = "Delete row", .image = standardToolImage(STD_DELETE)}, [this] { deleteButtonClick(); });
  stringgrid1.SetAlign(TAlign::alTop);
  excludePanel.SetAlign(TAlign::alClient);
  excludeGrid.SetAlign(TAlign::alLeft);

  // Columns must be in place before the reset, which writes columns 0 to 3 of row 1.
  list.setUpGrids();
  list.resetRestorationList();
  list.OnModifiedChange = [this](TObject*) { setApplicationTitle(); };
  // The flag and the check box update each other. SetDebugFlag returns at once when the value is
  // the one it already holds, so an echo from the box ends there.
  list.OnDebugFlag = [this](TObject*) { debugFlag.SetChecked(list.DebugFlag()); };
  debugFlag.OnClick = [this](TObject*) { list.SetDebugFlag(debugFlag.Checked()); };
  OK.OnClick = [this] { OKClick(); };
  for (TImpStringgrid* grid : {&stringgrid1.Grid(), &excludeGrid.Grid()}) {
    grid->OnElippsisclicked = [this](TObject* sender, int col, int row) { excludeGridElippsisclicked(sender, col, row); };
  }

  Application().OnHint = [this](TObject*) { statusBarText(Application().Hint()); };
  // The first title has to be set outright: the reset ran before OnModifiedChange was connected,
  // and a mark going from false to false is not announced anyway.
  setApplicationTitle();
}

void TMainForm::statusBarText(const std::string& text) { StatusBar.SetSimpleText(text); }

void TMainForm::statusBarStandardText() {
  statusBarText("Drag and drop folder or files to set start path or output file");
}

void TMainForm::setApplicationTitle() {
  // No list file yet: the File menu's commands bring the name.
  const std::string title = applicationTitle("", list.RestorationListChanged());
  SetCaption(title);
  Application().SetTitle(title);
}

void TMainForm::OKClick() { startRun(list.stringgrid1, list.excludeGrid, list.DebugFlag()); }

TImpStringgrid* TMainForm::activeGrid() {
  const TControl* focused = ActiveControl();
  if (!focused) return nullptr;
  for (TImpStringgridWindow* window : {&stringgrid1, &excludeGrid}) {
    // While a cell is being edited the focus is on a child of the grid window, hence the look at
    // the parent. With the focus elsewhere the result is null, and the list's insert and delete
    // then do nothing.
    if (focused == window || focused->Parent() == window) return &window->Grid();
  }
  return nullptr;
}

void TMainForm::SpeedButton4Click() { list.SpeedButton4Click(activeGrid()); }

void TMainForm::deleteButtonClick() { list.deleteButtonClick(activeGrid()); }

void TMainForm::excludeGridElippsisclicked(TObject* Sender, int, int) {
  auto& grid = *static_cast<TImpStringgrid*>(Sender);
  TBrowseDirectoryDlg& dialog = &grid == &list.stringgrid1 ? BrowseDirectory : browseExcludeFolder;
  // The current cell is used instead of the event's column and row, because folderChosen writes to
  // the current cell too.
  dialog.SetSelection(grid.Cells(grid.Col(), grid.Row()));
  if (dialog.Execute(this)) list.folderChosen(grid, dialog.Selection());
}
