#pragma once

#include <vector>

#include "basics/Geometry.h"

// Whether a person can still take hold of a window by its title bar, the
// strip of titleBarHeight pixels at the top of bounds: some screen's work area
// must show a piece of it at least 64 pixels wide (the whole bar when the
// window is narrower) and half its height.
bool titleBarReachable(const TRect& bounds, int titleBarHeight, const std::vector<TRect>& workAreas);
