#pragma once

#include <string>
#include <vector>

#include "basics/Alignment.h"
#include "basics/Geometry.h"
#include "basics/Colors.h"
#include "basics/TFont.h"

class TImpStringgrid;

// One text output of a cell: the text placed dx, dy inside rect, which is
// filled with the brush colour first.
struct TCellText {
  TRect rect;
  int dx = 0;
  int dy = 0;
  std::string text;
  TAlignment alignment = taLeftJustify;

  bool operator==(const TCellText&) const = default;
};

// How one cell of a TImpStringgrid looks, decided from its column's settings.
// A painter fills the cell and stops when fillOnly is set; otherwise it
// selects font and brushColor, writes each text in order and, for a fixed
// cell, draws a raised inner edge around the cell: bottom and right first,
// then top and left. No highlight marks the current cell.
struct TCellPaint {
  bool fillOnly = false;
  TColor brushColor = clWindow;
  TFont font;
  std::vector<TCellText> texts;
  bool raisedEdge = false;
};

TCellPaint cellPaint(const TImpStringgrid& grid, int col, int row, const TRect& cell);

// Where a text of the given width starts when its brush is a pure colour:
// right-aligned text ends 3 pixels before the right edge, whatever dx says.
TPoint cellTextOrigin(const TRect& rect, int dx, int dy, int textWidth, TAlignment alignment);
