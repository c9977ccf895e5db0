#include "platform/IconImage_win.h"

TIconImage::TIconImage(TControl& parent, int left, int top, int width, int height) {
  create({.className = "STATIC",
          .style = WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL,
          .parent = parent.Handle(),
          .left = left,
          .top = top,
          .width = width,
          .height = height});
}

void TIconImage::SetIcon(HICON icon) { SendMessageA(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0); }
