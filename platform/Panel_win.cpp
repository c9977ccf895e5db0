#include "platform/Panel_win.h"

TPanel::TPanel(TControl& parent, bool etched) : etched(etched) {
  create({.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, .exStyle = WS_EX_CONTROLPARENT, .parent = parent.Handle()});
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
