#pragma once

#include <windows.h>

#include <string>

#include "basics/Geometry.h"
#include "basics/Alignment.h"

// Writes a cell's text into rect of canvas: in the font and text colour
// selected into canvas, on the rectangle filled with the brush colour,
// placed dx, dy inside rect, clipped to rect. A colour the device shows as
// it is takes one ExtTextOut; one it would dither is drawn through the
// shared text bitmap with DrawText.
void WriteCellText(HDC canvas, COLORREF brush, const TRect& rect, int dx, int dy, const std::string& text,
                   TAlignment alignment);
