#pragma once

#include "basics/Keys.h"

// A menu item's shortcut key: a virtual key with the modifiers held; no key
// means no shortcut.
struct TShortCut {
  TKey key = 0;
  TShiftState shift = 0;

  bool operator==(const TShortCut&) const = default;
  explicit operator bool() const { return key != 0; }
};
