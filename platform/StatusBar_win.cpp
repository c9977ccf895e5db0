#include "platform/StatusBar_win.h"

#include <commctrl.h>

TStatusBar::TStatusBar(TControl& parent, int height) {
  create({.className = STATUSCLASSNAMEA,
          .style = WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
          .parent = parent.Handle(),
          .height = height});
  SetFont(parent.Font());
  SendMessageA(Handle(), SB_SIMPLE, TRUE, 0);
  SetAlign(TAlign::alBottom);
}

void TStatusBar::SetSimpleText(const std::string& value) {
  simpleText = value;
  SendMessageA(Handle(), SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText.c_str()));
  UpdateWindow(Handle());
}
