#include "controls/Impstringgrid.h"

#include <algorithm>

TImpStringgrid::TImpStringgrid() : columns(this) {
  while (columns.Count() < ColCount()) columns.Add();
}

void TImpStringgrid::SetColCount(int value) {
  // Columns first: a repaint caused by the base must find a column for
  // every grid column.
  const int target = std::max(value, minimumCount);
  while (columns.Count() < target) columns.Add();
  while (columns.Count() > target) columns.Delete(columns.Count() - 1);
  TStringGrid::SetColCount(target);
}

void TImpStringgrid::KeyDown(TKey key, TShiftState shift) {
  if (key == vkTab && (shift & (ssShift | ssAlt)) == 0 && Col() + 1 >= ColCount() && Row() + 1 >= RowCount()) {
    appendRow();
  }
  TStringGrid::KeyDown(key, shift);
}

void TImpStringgrid::appendRow() {
  // Room for every row after the append, the title row included, each with its grid line.
  if ((RowCount() + 1) * (DefaultRowHeight() + GridLineWidth()) > Height()) {
    if (!tooManyRows && OnTooMuchrows) OnTooMuchrows(this);
    tooManyRows = true;
  } else {
    tooManyRows = false;
  }
  SetRowCount(RowCount() + 1);
  if (OnNewRow) {
    OnNewRow(this);
  } else {
    clearRow(Row() + 1);
  }
}

void TImpStringgrid::InsertRowBelow() { InsertRowsBelow({{}}); }

void TImpStringgrid::InsertRowsBelow(const std::vector<std::vector<std::string>>& texts) {
  ReadRowsBelow([&](const TNewRow& newRow) {
    for (const auto& line : texts) {
      const std::span<std::string> row = newRow();
      std::copy_n(line.begin(), std::min(line.size(), row.size()), row.begin());
    }
  });
}

void TImpStringgrid::ReadRowsBelow(const TRowReader& readRows) {
  const int target = Row() + 1;
  const int before = RowCount();
  try {
    InsertRows(target, readRows);
  } catch (...) {
    SetRow(target + RowCount() - before - 1);
    throw;
  }
  SetRow(target + RowCount() - before - 1);
}

void TImpStringgrid::DeleteGridRow(int Index) {
  const int current = Row();
  DeleteRow(Index);
  SetRow(current >= RowCount() ? current - 1 : current);
}

void TImpStringgrid::DoElippsisclicked() {
  if (OnElippsisclicked) OnElippsisclicked(this, Col(), Row());
}

void TImpStringgrid::clearRow(int index) { SetRows(index, {}); }
