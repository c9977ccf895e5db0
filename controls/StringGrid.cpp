#include "controls/StringGrid.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int initialCount = 5;

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}
}  // namespace

TStringGrid::TStringGrid() : cells(initialCount * initialCount), colWidths(initialCount, defaultColWidth) {
  font.OnChange = [this](TObject*) { changed(TGridChange::Layout); };
}

void TStringGrid::SetColCount(int value) {
  value = std::max(value, minimumCount);
  if (value == colCount) return;
  const int count = RowCount();
  std::vector<std::string> laidOut(static_cast<std::size_t>(count) * value);
  for (int r = 0; r < count; ++r) {
    std::move(rowStart(r), rowStart(r) + std::min(colCount, value), laidOut.begin() + std::ptrdiff_t{r} * value);
  }
  cells = std::move(laidOut);
  colCount = value;
  colWidths.resize(colCount, defaultColWidth);
  col = std::min(col, colCount - 1);
  changed(TGridChange::Layout);
}

void TStringGrid::SetRowCount(int value) {
  value = std::max(value, minimumCount);
  if (value == RowCount()) return;
  cells.resize(static_cast<std::size_t>(value) * colCount);
  row = std::min(row, value - 1);
  scrollToCurrent();
  changed(TGridChange::Layout);
}

const std::string& TStringGrid::Cells(int c, int r) const {
  if (c < 0 || c >= colCount || r < 0 || r >= RowCount()) return emptyText();
  return rowStart(r)[c];
}

void TStringGrid::SetCells(int c, int r, const std::string& text) {
  if (c < 0 || c >= colCount || r < 0 || r >= RowCount()) return;
  std::string& cell = rowStart(r)[c];
  if (cell == text) return;
  cell = text;
  changed(TGridChange::Cells);
}

std::vector<std::string> TStringGrid::Rows(int r) const {
  if (r < 0 || r >= RowCount()) return std::vector<std::string>(colCount);
  return {rowStart(r), rowStart(r) + colCount};
}

void TStringGrid::SetRows(int r, const std::vector<std::string>& texts) {
  if (r < 0 || r >= RowCount()) return;
  std::vector<std::string> assigned(colCount);
  std::copy_n(texts.begin(), std::min<std::size_t>(texts.size(), colCount), assigned.begin());
  if (std::equal(assigned.begin(), assigned.end(), rowStart(r))) return;
  std::move(assigned.begin(), assigned.end(), rowStart(r));
  changed(TGridChange::Cells);
}

void TStringGrid::SetCol(int value) { moveCurrent(std::clamp(value, FixedCols, colCount - 1), row); }

void TStringGrid::SetRow(int value) { moveCurrent(col, std::clamp(value, FixedRows, RowCount() - 1)); }

void TStringGrid::MoveRow(int fromIndex, int toIndex) {
  const int count = RowCount();
  if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count) return;
  if (fromIndex == toIndex) return;
  moveRowTexts(fromIndex, toIndex);
  if (OnRowMoved) OnRowMoved(this, fromIndex, toIndex);
}

// The rows are built behind the last one, then turned into place in one
// rotation: no row is copied or allocated on its own.
void TStringGrid::InsertRows(int index, const TRowReader& readRows) {
  const std::size_t firstAdded = cells.size();
  try {
    readRows([this] {
      cells.resize(cells.size() + colCount);
      return std::span(cells).last(static_cast<std::size_t>(colCount));
    });
  } catch (...) {
    placeAddedRows(index, firstAdded);
    throw;
  }
  placeAddedRows(index, firstAdded);
}

void TStringGrid::placeAddedRows(int index, std::size_t firstAdded) {
  const int count = static_cast<int>((cells.size() - firstAdded) / colCount);
  if (index < FixedRows || index > RowCount() - count) {
    cells.resize(firstAdded);
    return;
  }
  if (count == 0) return;
  std::rotate(rowStart(index), cells.begin() + static_cast<std::ptrdiff_t>(firstAdded), cells.end());
  if (row >= index) row += count;
  scrollToCurrent();
  changed(TGridChange::Layout);
}

void TStringGrid::DeleteRow(int index) {
  const int last = RowCount() - 1;
  if (index < 0 || index > last || RowCount() <= minimumCount) return;
  moveRowTexts(index, last);
  SetRowCount(last);
}

// Moves the texts and lets the current row follow its texts, as the rows
// between the two places shift by one.
void TStringGrid::moveRowTexts(int fromIndex, int toIndex) {
  if (fromIndex < toIndex) {
    std::rotate(rowStart(fromIndex), rowStart(fromIndex + 1), rowStart(toIndex + 1));
  } else {
    std::rotate(rowStart(toIndex), rowStart(fromIndex), rowStart(fromIndex + 1));
  }
  int newRow = row;
  if (row == fromIndex) {
    newRow = toIndex;
  } else if (row >= std::min(fromIndex, toIndex) && row <= std::max(fromIndex, toIndex)) {
    newRow += fromIndex < toIndex ? -1 : 1;
  }
  changed(TGridChange::Cells);
  moveCurrent(col, std::clamp(newRow, FixedRows, RowCount() - 1));
}

void TStringGrid::KeyDown(TKey key, TShiftState shift) {
  int newCol = col;
  int newRow = row;
  switch (key) {
    case vkTab:
      if ((options & goTabs) == 0 || (shift & (ssCtrl | ssAlt)) != 0) return;
      if ((shift & ssShift) != 0) {
        if (--newCol < FixedCols) {
          newCol = colCount - 1;
          if (--newRow < FixedRows) newRow = RowCount() - 1;
        }
      } else if (++newCol >= colCount) {
        newCol = FixedCols;
        if (++newRow >= RowCount()) newRow = FixedRows;
      }
      break;
    case vkLeft:
      --newCol;
      break;
    case vkRight:
      ++newCol;
      break;
    case vkUp:
      --newRow;
      break;
    case vkDown:
      ++newRow;
      break;
    case vkPrior:
      newRow -= VisibleRowCount();
      break;
    case vkNext:
      newRow += VisibleRowCount();
      break;
    case vkHome:
      if ((shift & ssCtrl) != 0) {
        newRow = FixedRows;
      } else {
        newCol = FixedCols;
      }
      break;
    case vkEnd:
      if ((shift & ssCtrl) != 0) {
        newRow = RowCount() - 1;
      } else {
        newCol = colCount - 1;
      }
      break;
    default:
      return;
  }
  moveCurrent(std::clamp(newCol, FixedCols, colCount - 1), std::clamp(newRow, FixedRows, RowCount() - 1));
}

void TStringGrid::SetTopRow(int value) {
  const int old = topRow;
  topRow = value;
  clampTopRow();
  if (topRow != old) changed(TGridChange::TopRow);
}

int TStringGrid::VisibleRowCount() const { return std::max(1, clientHeight / RowPitch() - FixedRows); }

TRect TStringGrid::CellRect(int c, int r) const {
  if (c < 0 || c >= colCount || r < 0 || r >= RowCount()) return {};
  int top = 0;
  if (r >= FixedRows) {
    if (r < topRow) return {};
    top = (FixedRows + r - topRow) * RowPitch();
    if (top >= clientHeight) return {};
  }
  const int left = columnLeft(c);
  return {left, top, left + colWidths[c], top + defaultRowHeight};
}

TGridCoord TStringGrid::MouseCoord(int x, int y) const {
  if (x < 0 || y < 0) return {};
  const int fixedHeight = FixedRows * RowPitch();
  const int r = y < fixedHeight ? y / RowPitch() : topRow + (y - fixedHeight) / RowPitch();
  if (r >= RowCount()) return {};
  for (int c = 0, left = 0; c < colCount; ++c) {
    left += colWidths[c] + gridLineWidth;
    if (x < left) return {c, r};
  }
  return {};
}

void TStringGrid::SetDefaultRowHeight(int value) {
  if (value == defaultRowHeight) return;
  defaultRowHeight = value;
  scrollToCurrent();
  changed(TGridChange::Layout);
}

void TStringGrid::SetGridLineWidth(int value) {
  if (value == gridLineWidth) return;
  gridLineWidth = value;
  scrollToCurrent();
  changed(TGridChange::Layout);
}

void TStringGrid::SetDefaultColWidth(int value) {
  defaultColWidth = value;
  std::fill(colWidths.begin(), colWidths.end(), value);
  changed(TGridChange::Layout);
}

int TStringGrid::ColWidths(int c) const { return c >= 0 && c < colCount ? colWidths[c] : defaultColWidth; }

void TStringGrid::SetColWidths(int c, int value) {
  if (c < 0 || c >= colCount || colWidths[c] == value) return;
  colWidths[c] = value;
  changed(TGridChange::Layout);
}

void TStringGrid::SetHeight(int value) { height = value; }

void TStringGrid::SetClientHeight(int value) {
  if (value == clientHeight) return;
  clientHeight = value;
  scrollToCurrent();
  changed(TGridChange::Layout);
}

void TStringGrid::SetColor(TColor value) {
  if (value == color) return;
  color = value;
  changed(TGridChange::Layout);
}

void TStringGrid::SetFixedColor(TColor value) {
  if (value == fixedColor) return;
  fixedColor = value;
  changed(TGridChange::Layout);
}

void TStringGrid::SetOptions(TGridOptions value) {
  if (value == options) return;
  options = value;
  changed(TGridChange::Layout);
}

void TStringGrid::SetLoading(bool value) {
  if (value == loading) return;
  loading = value;
  changed(TGridChange::Layout);
}

void TStringGrid::moveCurrent(int newCol, int newRow) {
  if (newCol == col && newRow == row) return;
  col = newCol;
  row = newRow;
  const int oldTop = topRow;
  scrollToCurrent();
  changed(TGridChange::CurrentCell);
  if (topRow != oldTop) changed(TGridChange::TopRow);
}

void TStringGrid::ScrollIntoView(int shownRow) { SetTopRow(topRowShowing(shownRow)); }

// Callers of this one report the change themselves.
void TStringGrid::scrollToCurrent() {
  topRow = topRowShowing(row);
  clampTopRow();
}

int TStringGrid::topRowShowing(int shownRow) const {
  const int visible = VisibleRowCount();
  if (shownRow < topRow) return shownRow;
  if (shownRow >= topRow + visible) return shownRow - visible + 1;
  return topRow;
}

void TStringGrid::clampTopRow() {
  const int lastTop = std::max(FixedRows, RowCount() - VisibleRowCount());
  topRow = std::clamp(topRow, FixedRows, lastTop);
}

std::vector<std::string>::iterator TStringGrid::rowStart(int r) { return cells.begin() + std::ptrdiff_t{r} * colCount; }

std::vector<std::string>::const_iterator TStringGrid::rowStart(int r) const {
  return cells.begin() + std::ptrdiff_t{r} * colCount;
}

int TStringGrid::RowPitch() const { return std::max(1, defaultRowHeight + gridLineWidth); }

int TStringGrid::columnLeft(int c) const {
  int left = 0;
  for (int i = 0; i < c; ++i) left += colWidths[i] + gridLineWidth;
  return left;
}

void TStringGrid::changed(TGridChange what) const {
  if (OnChanged) OnChanged(what);
}
