#pragma once

#include <windows.h>

#include "basics/Geometry.h"

inline RECT winRect(const TRect& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }
