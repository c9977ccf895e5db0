#pragma once

// Pixel positions in a window's client area; Right and Bottom lie just
// outside the rectangle.
struct TPoint {
  int X = 0;
  int Y = 0;

  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool isEmpty() const { return Right <= Left || Bottom <= Top; }
  // Grows the rectangle by d on every side (shrinks it for a negative d).
  TRect inflated(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }

  bool operator==(const TRect&) const = default;
};
