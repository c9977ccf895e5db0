#pragma once

#include <functional>
#include <string>

#include "controls/Impstringgrid_win.h"
#include "mainwindow/RestorationList.h"
#include "platform/BitBtn_win.h"
#include "platform/BrowseDirectoryDlg_win.h"
#include "platform/CheckBox_win.h"
#include "platform/Form_win.h"
#include "platform/Panel_win.h"
#include "platform/Splitter_win.h"
#include "platform/StatusBar_win.h"
#include "platform/ToolBar_win.h"

// The main window: the restoration list in its two grids and the debug
// flag, the tool bar and menus of its commands, the status bar, and "&Go".
class TMainForm : public TForm {
 public:
  // startRun starts a restoration run from the grids and the debug flag.
  using StartRun = std::function<void(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug)>;

  explicit TMainForm(StartRun startRun);

  TRestorationList& List() { return list; }

  void statusBarText(const std::string& text);
  void statusBarStandardText();
  // The window's caption and the application's title.
  void setApplicationTitle();

  void OKClick();
  void SpeedButton4Click();
  void deleteButtonClick();
  void excludeGridElippsisclicked(TObject* Sender, int Col, int Row);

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

 private:
  // The grid that has the keyboard focus, itself or in its cell editor.
  TImpStringgrid* activeGrid();

  TRestorationList list;
  StartRun startRun;
};
