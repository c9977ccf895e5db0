#pragma once

#include <windows.h>

#include <vector>

// The screens, on every Windows: through the monitor functions where the
// system has them (Windows 98, 2000 and later), else the one screen that
// Windows 95 and NT 4 know.

// The part of each screen that task bars leave free.
std::vector<RECT> workAreas();

// The screen window is on (or nearest to): all of it and its work area.
struct ScreenArea {
  RECT whole;
  RECT work;
};
ScreenArea screenOf(HWND window);
