#pragma once

#include <windows.h>
#include <windowsx.h>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The client-area point of a mouse message; negative beyond the left or top
// edge while the mouse is captured.
inline POINT mousePoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
