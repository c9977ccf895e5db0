#pragma once

#include <windows.h>

#include <string>

// The input method functions, looked up at run time: a Windows 95 without
// East-Asian support may have no imm32.dll, and then none of this does anything.

// Whether the system runs with East-Asian (double-byte) input support.
bool eastAsianInput();

// Puts the input method's composition window of window at point (client
// coordinates) and gives it font.
void placeComposition(HWND window, POINT point, HFONT font);

// The name of the input method behind keyboard layout; empty when it is none.
std::string imeDescription(HKL layout);
