#pragma once

#include <windows.h>

#include <optional>

class TStringGrid;

// The vertical scroll bar of a grid window counts data rows: the position is
// TopRow less the title row and the page is the rows in view. It hides itself
// while every row is in view.
void showRowsOnScrollBar(HWND window, const TStringGrid& grid);

// The TopRow a WM_VSCROLL request asks for; none for a request that moves
// nothing, such as the end of a thumb drag. Dragging the thumb scrolls as it
// goes only when the grid's options have goThumbTracking.
std::optional<int> scrolledTopRow(HWND window, const TStringGrid& grid, WORD request);
