#include "platform/BitBtn_win.h"

#include "platform/FontHandles_win.h"
#include "platform/Form_win.h"

namespace {
constexpr int glyphSize = 12;
constexpr int glyphGap = 6;
}  // namespace

TBitBtn::TBitBtn(TControl& parent, const BitBtnSettings& settings) : kind(settings.kind), cancel(settings.cancel) {
  create({.className = "BUTTON",
          .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
          .parent = parent.Handle(),
          .left = settings.left,
          .top = settings.top,
          .width = settings.width,
          .height = settings.height,
          .text = settings.caption});
  SetFont(parent.Font());
  SetHint(settings.hint);
  if (TForm* form = TForm::containing(parent.Handle())) form->addButton(*this);
}

void TBitBtn::SetKind(TBitBtnKind value) {
  kind = value;
  Repaint();
}

void TBitBtn::Click() {
  if (OnClick) OnClick(this);
}

void TBitBtn::commandNotify(WORD code) {
  if (code == BN_CLICKED) Click();
}

bool TBitBtn::drawItem(const DRAWITEMSTRUCT& item) {
  RECT face = item.rcItem;
  const bool pushed = item.itemState & ODS_SELECTED;
  if (Default()) {
    FrameRect(item.hDC, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&face, -1, -1);
  }
  DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

  // "&" marks the access key, drawn underlined.
  const std::string caption = Caption();
  const HGDIOBJ previousFont = SelectObject(item.hDC, fontHandle(Font()));
  RECT text{0, 0, 0, 0};
  DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT);
  const bool hasGlyph = kind != TBitBtnKind::bkCustom;
  const int contentWidth = text.right + (hasGlyph ? glyphSize + glyphGap : 0);
  const int shift = pushed ? 1 : 0;
  int left = (face.left + face.right - contentWidth) / 2 + shift;
  const int middle = (face.top + face.bottom) / 2 + shift;
  if (hasGlyph) {
    drawGlyph(item.hDC, left, middle - glyphSize / 2);
    left += glyphSize + glyphGap;
  }
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(IsWindowEnabled(Handle()) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  OffsetRect(&text, left, middle - text.bottom / 2);
  DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
  SelectObject(item.hDC, previousFont);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = face;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(item.hDC, &focus);
  }
  return true;
}

// A green tick for OK, a red cross for Cancel.
void TBitBtn::drawGlyph(HDC dc, int left, int top) const {
  const bool ok = kind == TBitBtnKind::bkOK;
  const HPEN pen = CreatePen(PS_SOLID, 2, ok ? RGB(0, 128, 0) : RGB(192, 0, 0));
  const HGDIOBJ previous = SelectObject(dc, pen);
  if (ok) {
    const POINT tick[] = {{left + 1, top + 6}, {left + 4, top + 10}, {left + 11, top + 1}};
    Polyline(dc, tick, 3);
  } else {
    MoveToEx(dc, left + 1, top + 1, nullptr);
    LineTo(dc, left + 11, top + 11);
    MoveToEx(dc, left + 11, top + 1, nullptr);
    LineTo(dc, left + 1, top + 11);
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}
