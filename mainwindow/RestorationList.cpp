#include "mainwindow/RestorationList.h"

#include "engine/DepthText.h"

namespace {

constexpr TGridOptions listGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing |
                                         goRowMoving | goEditing | goTabs | goAlwaysShowEditor | goThumbTracking;

struct ColumnSetup {
  int width;
  const char* title;
  TImpColumnButtonStyle button;
  const std::vector<std::string>* pickList;
};

const std::vector<std::string>& batchFileChoices() {
  static const std::vector<std::string> choices{defaultBatchFileText};
  return choices;
}

void setUpGrid(TImpStringgrid& grid, const std::vector<ColumnSetup>& columns) {
  grid.SetColCount(static_cast<int>(columns.size()));
  grid.SetDefaultRowHeight(16);
  for (int col = 0; col < grid.ColCount(); ++col) {
    const ColumnSetup& setup = columns[col];
    grid.SetColWidths(col, setup.width);
    TImpColumn& column = grid.Columns().Items(col);
    if (col > 0) {
      column.Title().SetCaption(setup.title);
      column.Title().SetAlignment(taCenter);
    }
    column.SetButtonStyle(setup.button);
    if (setup.pickList) column.SetPickList(setup.pickList);
  }
  grid.SetOptions(listGridOptions);
}

}  // namespace

TRestorationList::TRestorationList(TImpStringgrid& stringgrid1, TImpStringgrid& excludeGrid)
    : stringgrid1(stringgrid1), excludeGrid(excludeGrid) {
  for (TImpStringgrid* grid : {&stringgrid1, &excludeGrid}) {
    grid->OnNewRow = [this](TObject* sender) { excludeGridNewRow(sender); };
    grid->OnRowMoved = [this](TObject* sender, int, int) { fieldChanged(sender); };
  }
}

void TRestorationList::setUpGrids() {
  setUpGrid(stringgrid1, {{21, "", cbsNone, nullptr},
                          {248, " Start folder for LFN backup", cbsEllipsis, nullptr},
                          {180, "Restoration batch file", cbsPicklist, &batchFileChoices()},
                          {64, "Subfolders", cbsPicklist, &depthChoices()}});
  setUpGrid(excludeGrid,
            {{21, "", cbsNone, nullptr}, {248, " Exclude these folders from backup", cbsEllipsis, nullptr}});
}

RunList TRestorationList::runList(bool debug) const {
  RunList list{.rows = {}, .excludeFolders = {}, .debug = debug};
  for (int row = 1; row < stringgrid1.RowCount(); ++row) {
    list.rows.push_back({stringgrid1.Cells(1, row), stringgrid1.Cells(2, row), stringgrid1.Cells(3, row)});
  }
  for (int row = 1; row < excludeGrid.RowCount(); ++row) list.excludeFolders.push_back(excludeGrid.Cells(1, row));
  return list;
}

void TRestorationList::resetRestorationList() {
  stringgrid1.SetRowCount(2);
  stringgrid1.SetRows(1, {"", "c:\\", defaultBatchFileText, allDepthText});
  excludeGrid.SetRowCount(2);
  excludeGrid.SetRows(1, {});
  setRestorationListChanged(false);
}

void TRestorationList::SetDebugFlag(bool value) {
  if (value == debugFlag) return;
  debugFlag = value;
  if (OnDebugFlag) OnDebugFlag(nullptr);
  fieldChanged(nullptr);
}

void TRestorationList::setRestorationListChanged(bool value) {
  if (value == modified) return;
  modified = value;
  if (OnModifiedChange) OnModifiedChange(nullptr);
}

void TRestorationList::fieldChanged(TObject*) { setRestorationListChanged(true); }

void TRestorationList::copyRow(int row) {
  for (int col = 1; col <= 3; ++col) stringgrid1.SetCells(col, row + 1, stringgrid1.Cells(col, row));
}

void TRestorationList::excludeGridNewRow(TObject* Sender) {
  if (Sender == &stringgrid1) {
    copyRow(stringgrid1.Row());
  } else {
    excludeGrid.SetCells(1, excludeGrid.Row() + 1, "");
  }
  fieldChanged(Sender);
}

void TRestorationList::SpeedButton4Click(TImpStringgrid* active) {
  if (active != &stringgrid1 && active != &excludeGrid) return;
  const int current = active->Row();
  active->InsertRowBelow();
  active->SetRow(current);
  excludeGridNewRow(active);
}

void TRestorationList::deleteButtonClick(TImpStringgrid* active) {
  if (active != &stringgrid1 && active != &excludeGrid) return;
  if (active->RowCount() <= 2) return;
  const int row = active->Row();
  if (row == 0) return;
  fieldChanged(active);
  active->DeleteGridRow(row);
}

void TRestorationList::folderChosen(TImpStringgrid& grid, const std::string& folder) {
  grid.SetCells(grid.Col(), grid.Row(), folder);
  fieldChanged(&grid);
}
