#include "platform/StatusBar_win.h"

#include <commctrl.h>

TStatusBar::TStatusBar(TControl& parent, int height) {
  create({STATUSCLASSNAMEA, WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, 0, parent.Handle(), 0, 0, 0,
          height, ""});
  SetFont(parent.Font());
  SendMessageA(Handle(), SB_SIMPLE, TRUE, 0);
  SetAlign(TAlign::alBottom);
}

void TStatusBar::SetSimpleText(const std::string& value) {
  simpleText = value;
  SendMessageA(Handle(), SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText.c_str()));
  UpdateWindow(Handle());
}
