#include "services/settings/TitleBarReach.h"

#include <algorithm>

namespace {

constexpr int smallestGrip = 64;

TRect intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

}  // namespace

bool titleBarReachable(const TRect& bounds, int titleBarHeight, const std::vector<TRect>& workAreas) {
  const TRect titleBar{bounds.Left, bounds.Top, bounds.Right, bounds.Top + titleBarHeight};
  const int gripWidth = std::min(smallestGrip, titleBar.Width());
  return std::ranges::any_of(workAreas, [&](const TRect& area) {
    const TRect shown = intersection(titleBar, area);
    return !shown.isEmpty() && shown.Width() >= gripWidth && shown.Height() * 2 >= titleBarHeight;
  });
}
