#pragma once

#include <windows.h>

// Whether the system runs with East-Asian (double-byte) input support.
bool eastAsianInput();

// Puts the input method's composition window of window at point (client
// coordinates) and gives it font.
void placeComposition(HWND window, POINT point, HFONT font);
