#include "platform/Splitter_win.h"

#include <algorithm>

TSplitter::TSplitter(TControl& parent, TControl& resized, int thickness, int minSize)
    : resized(resized), minSize(minSize) {
  create({.style = WS_CHILD | WS_VISIBLE, .parent = parent.Handle(), .height = thickness});
  SetAlign(TAlign::alTop);
}

void TSplitter::drag(int pointerY) {
  const int room = Parent() ? Parent()->ClientHeight() - Top() - Height() + resized.Height() : resized.Height();
  const int height = std::clamp(dragStart->second + pointerY - dragStart->first, minSize, std::max(minSize, room));
  resized.SetBounds(resized.Left(), resized.Top(), resized.Width(), height);
  if (Parent()) Parent()->Realign();
}

int TSplitter::screenY(LPARAM mousePosition) const {
  POINT point{static_cast<short>(LOWORD(mousePosition)), static_cast<short>(HIWORD(mousePosition))};
  ClientToScreen(Handle(), &point);
  return point.y;
}

LRESULT TSplitter::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32645)));  // IDC_SIZENS
      return TRUE;
    case WM_LBUTTONDOWN:
      dragStart.emplace(screenY(lParam), resized.Height());
      SetCapture(Handle());
      return 0;
    case WM_MOUSEMOVE:
      if (dragStart) drag(screenY(lParam));
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragStart) {
        dragStart.reset();
        if (message == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    default:
      break;
  }
  return TControl::WndProc(message, wParam, lParam);
}
