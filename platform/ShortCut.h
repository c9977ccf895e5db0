#pragma once

#include <cstdint>
#include <string>

#include "basics/ShortCut.h"

// "Ctrl+N", "F1", ... as menus show them; empty for no shortcut.
std::string shortCutText(const TShortCut& shortCut);
