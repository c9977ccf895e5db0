#include "controls/PickListGeometry.h"

#include <algorithm>

namespace {
constexpr int borderHeight = 4;
constexpr int entryMargin = 10;
}  // namespace

int pickListHeight(std::size_t entryCount, std::uint32_t dropDownRows, int itemHeight) {
  const auto shown = std::min<std::size_t>(entryCount, dropDownRows);
  return static_cast<int>(shown) * itemHeight + borderHeight;
}

TPickListPlacement placePickList(const std::vector<std::string>& entries, const TPickListFrame& frame,
                                 const std::function<int(const std::string&)>& textWidth) {
  TPickListPlacement placement;

  // Each entry is compared with the width reached so far, so a later entry
  // only a little wider than an earlier widened one fits into its margin.
  placement.clientWidth = frame.clientWidth;
  for (const std::string& entry : entries) {
    const int width = textWidth(entry);
    if (width > placement.clientWidth) placement.clientWidth = width + entryMargin;
  }

  const int below = frame.editorTopLeft.Y + frame.editorHeight;
  const bool passesBottom = frame.screenHeight < below + frame.listHeight;
  placement.topLeft = {frame.editorTopLeft.X, passesBottom ? frame.editorTopLeft.Y - frame.listHeight : below};
  return placement;
}
