#pragma once

#include <windows.h>
#include <windowsx.h>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The client-area point of a mouse message; negative beyond the left or top
// edge while the mouse is captured.
inline POINT mousePoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The button whose release a WM_LBUTTONUP, WM_RBUTTONUP or WM_MBUTTONUP message reports.
inline TMouseButton releasedButton(UINT message) {
  switch (message) {
    case WM_RBUTTONUP:
      return TMouseButton::mbRight;
    case WM_MBUTTONUP:
      return TMouseButton::mbMiddle;
    default:
      return TMouseButton::mbLeft;
  }
}
