#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/Geometry.h"

// Where the editor and the screen put the drop-down list.
struct TPickListFrame {
  int itemHeight = 11;
  // The list's client width once the list is as wide as the editor.
  int clientWidth = 0;
  // The editor's top-left corner in screen coordinates, and its height.
  TPoint editorTopLeft;
  int editorHeight = 0;
  int screenHeight = 0;
};

struct TPickListPlacement {
  int height = 0;
  int clientWidth = 0;
  TPoint topLeft;  // screen coordinates

  bool operator==(const TPickListPlacement&) const = default;
};

// Sizes and places the drop-down list: DropDownRows entries high at most,
// widened for an entry wider than the list, below the editor or, when it
// would pass the bottom of the screen, above it. textWidth measures an entry
// in the list's font.
TPickListPlacement placePickList(const std::vector<std::string>& entries,
                                 std::uint32_t dropDownRows, const TPickListFrame& frame,
                                 const std::function<int(const std::string&)>& textWidth);
