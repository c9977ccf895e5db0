#pragma once

#include <windows.h>

#include <string>

#include "basics/TFont.h"

// The GDI font for a font description. Handles are shared between equal
// faces and live until the program ends.
HFONT fontHandle(const TFont& font);

// Width of text in pixels in font. User-interface thread only.
int textWidth(const TFont& font, const std::string& text);

// The GDI colour of a colour, resolving system colours.
COLORREF colorRef(TColor color);
