#pragma once

#include <windows.h>

#include "platform/TFont.h"

// The GDI font for a font description. Handles are shared between equal
// faces and live until the program ends.
HFONT fontHandle(const TFont& font);

// The GDI colour of a colour, resolving system colours.
COLORREF colorRef(TColor color);
