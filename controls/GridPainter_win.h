#pragma once

#include <windows.h>

class TImpStringgrid;

// Paints a grid's client area: the title row and the rows in view, each cell
// as its column settings say, the grid lines (black around fixed cells,
// silver between the others) and the grid's colour where there are no cells.
void paintGrid(HDC dc, const TImpStringgrid& grid, const RECT& client);
