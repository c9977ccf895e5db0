#pragma once

#include <windows.h>

#include <cstdint>

// A 32-bit bitmap selected into a memory device context, whose pixels the
// tests read back.
class TestBitmap {
 public:
  TestBitmap(int width, int height);
  ~TestBitmap();
  TestBitmap(const TestBitmap&) = delete;
  TestBitmap& operator=(const TestBitmap&) = delete;

  HDC dc() const { return context; }
  int width() const { return extent.cx; }
  int height() const { return extent.cy; }
  void fill(COLORREF color);
  COLORREF pixel(int x, int y) const;
  // Whether every pixel of the rectangle equals the one at the same place of other.
  bool sameArea(const TestBitmap& other, const RECT& area) const;

 private:
  HDC context;
  HBITMAP bitmap;
  HGDIOBJ original;
  std::uint32_t* bits = nullptr;
  SIZE extent;
};
