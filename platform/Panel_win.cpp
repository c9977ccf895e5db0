#include "platform/Panel_win.h"

TPanel::TPanel(TControl& parent) {
  create({nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent.Handle(), 0, 0, 0, 0, ""});
  SetFont(parent.Font());
}
