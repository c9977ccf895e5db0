#include "controls/PickListGeometry.h"

#include <algorithm>

namespace {
constexpr int borderHeight = 4;
constexpr int entryMargin = 10;
}  // namespace

TPickListPlacement placePickList(const std::vector<std::string>& entries,
                                 std::uint32_t dropDownRows, const TPickListFrame& frame,
                                 const std::function<int(const std::string&)>& textWidth) {
  TPickListPlacement placement;
  const auto shown = std::min<std::size_t>(entries.size(), dropDownRows);
  placement.height = static_cast<int>(shown) * frame.itemHeight + borderHeight;

  // Each entry is compared with the width reached so far, so a later entry
  // only a little wider than an earlier widened one fits into its margin.
  placement.clientWidth = frame.clientWidth;
  for (const std::string& entry : entries) {
    const int width = textWidth(entry);
    if (width > placement.clientWidth) placement.clientWidth = width + entryMargin;
  }

  const int below = frame.editorTopLeft.Y + frame.editorHeight;
  const bool passesBottom = frame.screenHeight < below + placement.height;
  placement.topLeft = {frame.editorTopLeft.X,
                       passesBottom ? frame.editorTopLeft.Y - placement.height : below};
  return placement;
}
