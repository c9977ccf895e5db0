#pragma once

#include <windows.h>

#include "basics/Colors.h"

// The answer to WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX and their kin: sets the
// text and background colours of dc and returns the brush that fills it (a
// shared one, so no brush is created per message).
HBRUSH controlColors(HDC dc, TColor text, TColor background);
