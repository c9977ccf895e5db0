#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "basics/Geometry.h"
#include "controls/ImeMode.h"
#include "basics/Keys.h"
#include "basics/TObject.h"
#include "basics/GridCells.h"
#include "basics/Colors.h"
#include "basics/TFont.h"

// What a grid window does with its cells. Only goTabs changes the model's
// behaviour; the others are for the window that shows the grid.
enum TGridOption : std::uint16_t {
  goFixedVertLine = 0x0001,
  goFixedHorzLine = 0x0002,
  goVertLine = 0x0004,
  goHorzLine = 0x0008,
  goColSizing = 0x0010,
  goRowMoving = 0x0020,
  goEditing = 0x0040,
  goTabs = 0x0080,
  goAlwaysShowEditor = 0x0100,
  goThumbTracking = 0x0200,
};
using TGridOptions = std::uint16_t;

// What changed, so that a window repaints or re-lays out only what it must.
enum class TGridChange {
  Cells,        // a cell text
  CurrentCell,  // Col or Row
  TopRow,       // the rows scrolled
  Layout,       // counts, sizes, colours, font or options: anything, the current
                // cell and TopRow included, may be different
};

// A column and row of the grid; -1 for a point outside every cell.
struct TGridCoord {
  int X = -1;
  int Y = -1;

  bool operator==(const TGridCoord&) const = default;
};

// A grid of texts with one fixed row (the titles) and one fixed column, a
// current cell inside the other cells, keyboard navigation and vertical
// scrolling. A window shows it and feeds it keys; the model keeps no pixels
// but the sizes it needs to scroll and to tell where cells are.
class TStringGrid : public TObject, public GridCells {
 public:
  static constexpr int FixedCols = 1;
  static constexpr int FixedRows = 1;
  // Fewer lines are raised to this: the fixed one and one to edit.
  static constexpr int minimumCount = 2;

  TStringGrid();
  TStringGrid(const TStringGrid&) = delete;
  TStringGrid& operator=(const TStringGrid&) = delete;

  int ColCount() const { return colCount; }
  // Texts in the columns that remain are kept; those of removed columns are lost.
  virtual void SetColCount(int value);
  int RowCount() const override { return static_cast<int>(cells.size()) / colCount; }
  // Texts in the rows that remain are kept; those of removed rows are lost.
  void SetRowCount(int value);

  // Outside the grid a read yields an empty text and a write does nothing.
  const std::string& Cells(int col, int row) const override;
  void SetCells(int col, int row, const std::string& text);
  // The texts of a whole row, ColCount of them. Assigning fewer empties the
  // remaining cells; texts beyond ColCount are dropped.
  std::vector<std::string> Rows(int row) const;
  void SetRows(int row, const std::vector<std::string>& texts);

  // The current cell, always outside the fixed row and column. Assigned
  // values are brought into that area; assigning the current value does nothing.
  int Col() const { return col; }
  int Row() const { return row; }
  void SetCol(int value);
  void SetRow(int value);

  // Moves row fromIndex to toIndex, the rows between shifting by one; the
  // current row follows its texts. Fires OnRowMoved.
  void MoveRow(int fromIndex, int toIndex);
  // Adds one new row and gives its ColCount empty texts to fill in place,
  // until the next call.
  using TNewRow = std::function<std::span<std::string>()>;
  // Reads rows by calling newRow for each.
  using TRowReader = std::function<void(const TNewRow& newRow)>;
  // Puts the rows readRows adds before row index, moving the later rows down
  // in one step; the current row follows its texts. The rows are built where
  // the grid keeps them; when readRows throws, those it added so far are put
  // in before the exception goes on. An index outside 1..RowCount puts
  // nothing in.
  void InsertRows(int index, const TRowReader& readRows);
  // Moves row index to the end and drops the last row. Does nothing to an
  // index outside the grid or when RowCount is already minimumCount.
  void DeleteRow(int index);

  // Keyboard navigation: arrows, Page Up/Down, Home/End (with Ctrl: first
  // and last row) and, with goTabs, Tab and Shift+Tab through the cells,
  // wrapping at the ends; Tab with Ctrl or Alt does not move.
  virtual void KeyDown(TKey key, TShiftState shift);

  // The first non-fixed row shown. Moving the current cell scrolls so that
  // it stays in view.
  int TopRow() const { return topRow; }
  void SetTopRow(int value);
  // Scrolls as little as needed for row to be in view.
  void ScrollIntoView(int row);
  // Non-fixed rows that fit wholly into ClientHeight, at least one.
  int VisibleRowCount() const;

  // Where a cell lies in the client area; an empty rectangle for a row
  // scrolled out of view above or below.
  TRect CellRect(int col, int row) const;
  // The cell under a client-area point, fixed ones included.
  TGridCoord MouseCoord(int x, int y) const;

  int DefaultRowHeight() const { return defaultRowHeight; }
  void SetDefaultRowHeight(int value);
  int GridLineWidth() const { return gridLineWidth; }
  // A row and its line, never less than a pixel.
  int RowPitch() const;
  void SetGridLineWidth(int value);
  int DefaultColWidth() const { return defaultColWidth; }
  // Also gives every column this width.
  void SetDefaultColWidth(int value);
  int ColWidths(int col) const;
  void SetColWidths(int col, int value);

  // The control's outer pixel height, and the height of its client area,
  // which decides how many rows are in view. The window sets both.
  int Height() const { return height; }
  void SetHeight(int value);
  int ClientHeight() const { return clientHeight; }
  void SetClientHeight(int value);

  TColor Color() const { return color; }
  void SetColor(TColor value);
  TColor FixedColor() const { return fixedColor; }
  void SetFixedColor(TColor value);
  // Changes made to the font object are reported as a Layout change.
  TFont& Font() { return font; }
  const TFont& Font() const { return font; }
  void SetFont(const TFont& value) { font.Assign(value); }
  TImeMode ImeMode() const { return imeMode; }
  void SetImeMode(TImeMode value) { imeMode = value; }
  const std::string& ImeName() const { return imeName; }
  void SetImeName(const std::string& value) { imeName = value; }

  TGridOptions Options() const { return options; }
  void SetOptions(TGridOptions value);

  // While the grid is being set up its cells are painted blank.
  bool Loading() const { return loading; }
  void SetLoading(bool value);

  // Told after each change that a window showing the grid must follow.
  std::function<void(TGridChange)> OnChanged;
  // Fired by MoveRow, the user's dragging of a row; Sender is the grid.
  std::function<void(TObject* Sender, int FromIndex, int ToIndex)> OnRowMoved;

 private:
  void moveCurrent(int newCol, int newRow);
  void moveRowTexts(int fromIndex, int toIndex);
  void placeAddedRows(int index, std::size_t firstAdded);
  std::vector<std::string>::iterator rowStart(int r);
  std::vector<std::string>::const_iterator rowStart(int r) const;
  void scrollToCurrent();
  int topRowShowing(int row) const;
  void clampTopRow();
  int columnLeft(int col) const;
  void changed(TGridChange what) const;

  int colCount = 5;
  // Row after row, colCount texts each: a row's cells lie together and a
  // block of rows costs no allocation per row.
  std::vector<std::string> cells;
  int col = FixedCols;
  int row = FixedRows;
  int topRow = FixedRows;
  int defaultRowHeight = 24;
  int gridLineWidth = 1;
  int defaultColWidth = 64;
  std::vector<int> colWidths;
  int height = 120;
  int clientHeight = 116;
  TColor color = clWindow;
  TColor fixedColor = clBtnFace;
  TFont font;
  TImeMode imeMode = imDontCare;
  std::string imeName;
  TGridOptions options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  bool loading = false;
};
