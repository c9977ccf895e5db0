#include "platform/IconImage_win.h"

TIconImage::TIconImage(TControl& parent, int left, int top, int width, int height) {
  create({"STATIC", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, 0, parent.Handle(), left, top, width,
          height, ""});
}

void TIconImage::SetIcon(HICON icon) { SendMessageA(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0); }
