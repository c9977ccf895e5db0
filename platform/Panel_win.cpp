#include "platform/Panel_win.h"

TPanel::TPanel(TControl& parent, bool etched) : etched(etched) {
  create({nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent.Handle(), 0, 0, 0, 0, ""});
  SetFont(parent.Font());
}

LRESULT TPanel::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && etched) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(Handle(), &paint);
    RECT bounds{};
    GetClientRect(Handle(), &bounds);
    DrawEdge(dc, &bounds, EDGE_ETCHED, BF_RECT);
    EndPaint(Handle(), &paint);
    return 0;
  }
  return TControl::WndProc(message, wParam, lParam);
}
