#include "tests/support/TestBitmap_win.h"

#include "platform/SolidBrushes_win.h"

TestBitmap::TestBitmap(int width, int height) : context(CreateCompatibleDC(nullptr)), extent{width, height} {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  bitmap = CreateDIBSection(context, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<std::uint32_t*>(pixels);
  original = SelectObject(context, bitmap);
}

TestBitmap::~TestBitmap() {
  SelectObject(context, original);
  DeleteObject(bitmap);
  DeleteDC(context);
}

void TestBitmap::fill(COLORREF color) {
  const RECT all{0, 0, extent.cx, extent.cy};
  FillRect(context, &all, solidBrush(color));
}

COLORREF TestBitmap::pixel(int x, int y) const {
  GdiFlush();
  const std::uint32_t bgr = bits[static_cast<std::size_t>(y) * extent.cx + x];
  return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

bool TestBitmap::sameArea(const TestBitmap& other, const RECT& area) const {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (pixel(x, y) != other.pixel(x, y)) return false;
    }
  }
  return true;
}
