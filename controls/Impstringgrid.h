#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/ImpColumns.h"
#include "controls/StringGrid.h"

// Raised for a cell: Sender is the grid.
using TImpgridCellEvent = std::function<void(TObject* Sender, int Col, int Row)>;
// Raised before a pick list drops down, Sender being the cell editor. The
// handler may change the entries or point Picklist at a list of its own.
using TImpgriddropdownEvent =
    std::function<void(TObject* Sender, int Col, int Row, std::vector<std::string>*& Picklist)>;

// The editable grid of the main window: a string grid with per-column
// settings, a row appended by Tab in the last cell, and row insertion and
// deletion for the window's commands.
class TImpStringgrid : public TStringGrid {
 public:
  TImpStringgrid();

  // Keeps Columns at one item per column, adding or dropping the last ones.
  void SetColCount(int value) override;

  // Tab without Shift or Alt in the last cell of the last row appends a row
  // first; then the base navigation runs, which for Ctrl+Tab does not move.
  void KeyDown(TKey key, TShiftState shift) override;

  TImpGridColumns& Columns() { return columns; }
  const TImpGridColumns& Columns() const { return columns; }

  // Inserts an empty row below the current row and makes it current.
  void InsertRowBelow();
  // Inserts the rows below the current row, in their order, and makes the
  // last of them current; the rows below move down once, whatever the count.
  void InsertRowsBelow(const std::vector<std::vector<std::string>>& texts);
  // The same for the rows readRows adds and fills in place (see InsertRows),
  // also when it throws.
  void ReadRowsBelow(const TRowReader& readRows);
  // Removes row Index; the current row keeps its number, or moves up to the
  // new last row.
  void DeleteGridRow(int Index);
  // Raises OnElippsisclicked for the current cell.
  void DoElippsisclicked();

  // Set once a Tab-appended row was found not to fit into Height; cleared by
  // an append for which the rows fitted. OnTooMuchrows fires only as it is set.
  bool tooManyRowsReported() const { return tooManyRows; }

  TNotifyEvent OnTooMuchrows;
  // Replaces the clearing of a Tab-appended row: the new row is Row() + 1.
  TNotifyEvent OnNewRow;
  TImpgridCellEvent OnElippsisclicked;
  // Raised by the cell editor, not by the grid (see pickListEntries).
  TImpgriddropdownEvent OnPicklistDropdown;

 private:
  void appendRow();
  void clearRow(int index);

  bool tooManyRows = false;
  TImpGridColumns columns;
};
