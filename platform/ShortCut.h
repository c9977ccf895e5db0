#pragma once

#include <cstdint>
#include <string>

#include "basics/Keys.h"

// A menu item's shortcut key: a virtual key with the modifiers held.
struct TShortCut {
  TKey key = 0;
  TShiftState shift = 0;

  bool operator==(const TShortCut&) const = default;
  explicit operator bool() const { return key != 0; }
};

// "Ctrl+N", "F1", ... as menus show them; empty for no shortcut.
std::string shortCutText(const TShortCut& shortCut);
