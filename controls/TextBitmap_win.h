#pragma once

#include <windows.h>

#include "basics/ThreadPrimitives.h"

// The one bitmap through which every grid draws cell texts on colours that
// the screen would dither. It only grows, so drawing allocates nothing per cell.
class TTextBitmap {
 public:
  // The bitmap's device context, locked for as long as the canvas lives.
  struct Canvas {
    MutexLock lock;
    HDC dc;
  };

  TTextBitmap();
  ~TTextBitmap();
  TTextBitmap(const TTextBitmap&) = delete;
  TTextBitmap& operator=(const TTextBitmap&) = delete;

  // Locks the bitmap and makes it at least width x height pixels.
  Canvas canvas(int width, int height);

  SIZE size() const { return extent; }

 private:
  Mutex lock;
  HDC dc;
  HBITMAP bitmap = nullptr;
  HGDIOBJ original = nullptr;
  SIZE extent{0, 0};
};

// Created when first needed, released when the program ends.
TTextBitmap& textBitmap();
