#include "platform/Label_win.h"

#include <cstring>

#include "platform/Alignment_win.h"
#include "platform/FontHandles_win.h"

TLabel::TLabel(TControl& parent, const LabelSettings& settings)
    : caption(settings.caption),
      alignment(settings.alignment),
      autoSize(settings.autoSize),
      showAccelChar(settings.showAccelChar) {
  create({.style = WS_CHILD | WS_VISIBLE,
          .parent = parent.Handle(),
          .left = settings.left,
          .top = settings.top,
          .width = settings.width,
          .height = settings.height});
  SetFont(parent.Font());
  fitText();
}

void TLabel::SetCaption(const std::string& value) {
  caption = value;
  fitText();
  Repaint();
}

void TLabel::Repaint() {
  const HDC dc = GetDC(Handle());
  paint(dc);
  ReleaseDC(Handle(), dc);
}

void TLabel::fitText() {
  if (!autoSize) return;
  const int width = TextWidth(caption);
  const int left = alignment == taRightJustify ? Left() + Width() - width : Left();
  // A run changes a count label once per long name, nearly always to a text of the same width.
  if (left != Left() || width != Width()) SetBounds(left, Top(), width, Height());
}

void TLabel::paint(HDC dc) const {
  RECT client;
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ previousFont = SelectObject(dc, fontHandle(Font()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colorRef(Font().Color()));
  const UINT format = DT_SINGLELINE | drawTextAlignment(alignment) | (showAccelChar ? 0 : DT_NOPREFIX);
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &client, format);
  SelectObject(dc, previousFont);
}

LRESULT TLabel::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paintStruct;
      paint(BeginPaint(Handle(), &paintStruct));
      EndPaint(Handle(), &paintStruct);
      return 0;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(caption.size());
    case WM_GETTEXT: {
      if (wParam == 0) return 0;
      const std::size_t length = std::min<std::size_t>(caption.size(), wParam - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), caption.data(), length);
      reinterpret_cast<char*>(lParam)[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    default:
      return TControl::WndProc(message, wParam, lParam);
  }
}
