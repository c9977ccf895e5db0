#include "controls/WriteCellText_win.h"

#include "controls/CellPainting.h"
#include "controls/TextBitmap_win.h"
#include "platform/WinRect_win.h"
#include "platform/Alignment_win.h"
#include "platform/SolidBrushes_win.h"

namespace {

void writePure(HDC canvas, COLORREF brush, const TRect& rect, int dx, int dy, const std::string& text,
               TAlignment alignment) {
  SIZE extent{};
  GetTextExtentPoint32A(canvas, text.c_str(), static_cast<int>(text.size()), &extent);
  const TPoint origin = cellTextOrigin(rect, dx, dy, extent.cx, alignment);
  const RECT clip = winRect(rect);
  SetBkColor(canvas, brush);
  ExtTextOutA(canvas, origin.X, origin.Y, ETO_OPAQUE | ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()),
              nullptr);
}

void writeDithered(HDC canvas, COLORREF brush, const TRect& rect, int dx, int dy, const std::string& text,
                   TAlignment alignment) {
  const int width = rect.Width();
  const int height = rect.Height();
  const TTextBitmap::Canvas bitmap = textBitmap().canvas(width, height);
  const HGDIOBJ previousFont = SelectObject(bitmap.dc, GetCurrentObject(canvas, OBJ_FONT));
  SetTextColor(bitmap.dc, GetTextColor(canvas));
  const RECT whole{0, 0, width, height};
  FillRect(bitmap.dc, &whole, solidBrush(brush));
  SetBkMode(bitmap.dc, TRANSPARENT);
  RECT textArea{dx, dy, width - 1, height - 1};
  DrawTextA(bitmap.dc, text.c_str(), static_cast<int>(text.size()), &textArea,
            DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | drawTextAlignment(alignment));
  BitBlt(canvas, rect.Left, rect.Top, width, height, bitmap.dc, 0, 0, SRCCOPY);
  // The font belongs to the caller, who may release it.
  SelectObject(bitmap.dc, previousFont);
}

}  // namespace

void WriteCellText(HDC canvas, COLORREF brush, const TRect& rect, int dx, int dy, const std::string& text,
                   TAlignment alignment) {
  if (rect.isEmpty()) return;
  if (GetNearestColor(canvas, brush) == brush) {
    writePure(canvas, brush, rect, dx, dy, text, alignment);
  } else {
    writeDithered(canvas, brush, rect, dx, dy, text, alignment);
  }
}
