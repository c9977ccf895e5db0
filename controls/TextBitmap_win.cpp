#include "controls/TextBitmap_win.h"

#include <algorithm>

TTextBitmap::TTextBitmap() : dc(CreateCompatibleDC(nullptr)) {}

TTextBitmap::~TTextBitmap() {
  if (original) SelectObject(dc, original);
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
}

TTextBitmap::Canvas TTextBitmap::canvas(int width, int height) {
  MutexLock guard(lock);
  if (width > extent.cx || height > extent.cy) {
    const SIZE grown{std::max<LONG>(width, extent.cx), std::max<LONG>(height, extent.cy)};
    const HDC screen = GetDC(nullptr);
    const HBITMAP larger = CreateCompatibleBitmap(screen, grown.cx, grown.cy);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(dc, larger);
    if (!original) original = previous;
    if (bitmap) DeleteObject(bitmap);
    bitmap = larger;
    extent = grown;
  }
  return {std::move(guard), dc};
}

TTextBitmap& textBitmap() {
  static TTextBitmap shared;
  return shared;
}
