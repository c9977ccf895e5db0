#pragma once

#include "basics/Keys.h"

// The selection of the cell editor: characters start to end of a text of
// length characters; start equals end for a plain caret.
struct TEditSelection {
  int start = 0;
  int end = 0;
  int length = 0;
};

// Whether a key pressed in the cell editor is the grid's rather than the
// editor's: Up, Down, Page Up and Page Down always; Left and Home with Ctrl
// or from the start of the text, Right and End with Ctrl or from its end
// (all of the text selected counts as both); Tab unless Alt is held.
bool keyMovesGrid(TKey key, TShiftState shift, const TEditSelection& selection);
