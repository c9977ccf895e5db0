#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "basics/Geometry.h"

// The height to give the drop-down list: DropDownRows entries at most, and its border.
int pickListHeight(std::size_t entryCount, std::uint32_t dropDownRows, int itemHeight);

// Where the list, the editor and the screen are once the list is as wide as
// the editor and as high as pickListHeight asks.
struct TPickListFrame {
  // The list's height as its window has it: a list box that shows only
  // whole entries may come out a little lower than asked.
  int listHeight = 0;
  int clientWidth = 0;
  // The editor's top-left corner in screen coordinates, and its height.
  TPoint editorTopLeft;
  int editorHeight = 0;
  int screenHeight = 0;
};

struct TPickListPlacement {
  int clientWidth = 0;
  TPoint topLeft;  // screen coordinates

  bool operator==(const TPickListPlacement&) const = default;
};

// Widens the list for an entry wider than it and places it below the editor
// or, when it would pass the bottom of the screen, right above it.
// textWidth measures an entry in the list's font.
TPickListPlacement placePickList(const std::vector<std::string>& entries, const TPickListFrame& frame,
                                 const std::function<int(const std::string&)>& textWidth);
