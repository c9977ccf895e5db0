#pragma once

#include <functional>
#include <string>
#include <vector>

#include "basics/ListTexts.h"
#include "controls/Impstringgrid.h"
#include "engine/RunList.h"

// The restoration list as the main window holds it: the restoration grid
// (`stringgrid1`: start folder, batch file, depth), the exclude grid, the
// debug flag and the modified mark, with the commands that edit them. The
// grids belong to their windows; this object works on them in place, so
// every other part of the program reads and writes the same cells.
class TRestorationList {
 public:
  TRestorationList(TImpStringgrid& stringgrid1, TImpStringgrid& excludeGrid);
  TRestorationList(const TRestorationList&) = delete;
  TRestorationList& operator=(const TRestorationList&) = delete;

  TImpStringgrid& stringgrid1;
  TImpStringgrid& excludeGrid;

  // Sets both grids' columns, titles, buttons, pick lists and options.
  void setUpGrids();
  // One restoration row "c:\", default batch file, "All"; one empty exclude
  // row; unchanged. The debug flag stays as it is.
  void resetRestorationList();

  // What a run started now works on: every data row of both grids as it
  // stands, and debug (the check box's or the command line's).
  RunList runList(bool debug) const;

  // Every change of the flag marks the list changed and is told to OnDebugFlag.
  bool DebugFlag() const { return debugFlag; }
  void SetDebugFlag(bool value);

  // `restoration list changed`: stored only when it differs, then told to
  // OnModifiedChange (which refreshes the title).
  bool RestorationListChanged() const { return modified; }
  void setRestorationListChanged(bool value);
  void fieldChanged(TObject* Sender);

  // Copies columns 1 to 3 of data row `row` into row `row + 1`.
  void copyRow(int row);

  // Both grids' new-row event: a restoration row repeats the current row, an
  // exclude row starts empty; the list is marked changed.
  void excludeGridNewRow(TObject* Sender);
  // Insert row / Delete row on the grid that has the focus (null: none).
  void SpeedButton4Click(TImpStringgrid* active);
  void deleteButtonClick(TImpStringgrid* active);
  // A folder chosen in a browse dialog for a grid's current cell.
  void folderChosen(TImpStringgrid& grid, const std::string& folder);

  TNotifyEvent OnModifiedChange;
  TNotifyEvent OnDebugFlag;

 private:
  bool debugFlag = false;
  bool modified = false;
};
