#include "mainwindow/printing/PrinterFont_win.h"

#include "basics/TFont.h"

PrinterFont::PrinterFont(HDC dc) : dc(dc) {
  const TFont defaults;
  font = CreateFontA(-MulDiv(defaults.Size(), GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, defaults.Name().c_str());
  previous = SelectObject(dc, font);
}

PrinterFont::~PrinterFont() {
  SelectObject(dc, previous);
  DeleteObject(font);
}
