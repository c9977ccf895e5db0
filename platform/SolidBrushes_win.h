#pragma once

#include <windows.h>

// A solid brush of color, shared between all who ask for that colour and
// kept until the program ends: painting creates no brush per cell or message.
// (The DC brush would do the same job, but Windows 95, 98 and NT 4 lack it.)
HBRUSH solidBrush(COLORREF color);
