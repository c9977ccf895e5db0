#include "platform/CancelMode_win.h"

void sendCancelMode(HWND pressed) {
  const HWND focus = GetFocus();
  if (focus && focus != pressed) SendMessageA(focus, CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(pressed));
}

bool isMousePress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      return true;
    default:
      return false;
  }
}
