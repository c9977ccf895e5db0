#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/ImpGridInplaceEdit_win.h"
#include "controls/Impstringgrid_win.h"
#include "controls/PopupListbox_win.h"
#include "mainwindow/RestorationList.h"
#include "platform/BitBtn_win.h"
#include "platform/Form_win.h"
#include "tests/support/GridDriver_win.h"
#include "tests/support/GuiDriver_win.h"

using gui::editorHandle;
using gui::editorOf;
using gui::waitFor;

// A form with two grids set up by the main window's restoration list,
// holding the default list, and a default button "&Go",
// with their events recorded.
// Input comes from the X server through xdotool.
class GridWindowTest : public testing::Test {
 protected:
  struct CellEvent {
    TObject* sender;
    int col;
    int row;

    bool operator==(const CellEvent&) const = default;
  };

  GridWindowTest();
  ~GridWindowTest() override;

  TImpStringgrid& restoration() { return restorationGrid->Grid(); }
  const TImpStringgrid& restoration() const { return restorationGrid->Grid(); }
  TImpStringgrid& exclude() { return excludeGrid->Grid(); }

  // Makes a cell current and gives its editor the keyboard focus.
  void focusCell(TImpStringgridWindow& window, int col, int row) { gui::focusCell(form->Handle(), window, col, row); }
  // Screen points: on the current cell's button (dx from its middle, so that
  // two clicks in a row need not make a double click), and inside a cell.
  static POINT buttonPoint(const TImpStringgridWindow& window, int dx = 0);
  static POINT cellPoint(const TImpStringgridWindow& window, int col, int row);
  // Fills data rows 1 to count of column 1 with "Row 1", "Row 2", ...
  static void numberRows(TImpStringgrid& grid, int count);
  static std::vector<std::string> row(const TImpStringgrid& grid, int index);

  std::unique_ptr<TForm> form;
  std::unique_ptr<TImpStringgridWindow> restorationGrid;
  std::unique_ptr<TImpStringgridWindow> excludeGrid;
  std::unique_ptr<TBitBtn> goButton;
  std::unique_ptr<TRestorationList> list;

  std::vector<CellEvent> ellipsisClicks;
  std::vector<TObject*> newRows;
  int tooManyRowsReports = 0;
  std::vector<std::pair<int, int>> rowMoves;
  int goClicks = 0;
};
