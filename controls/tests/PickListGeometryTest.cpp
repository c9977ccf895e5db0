/*
 * Checks the two calculations behind the drop-down list: its height from the number of entries,
 * and its width and position from the entries, the editor and the screen. The width of an entry
 * comes from a function passed in, so no font is needed and the expected pixels can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/PickListGeometry.h"

namespace {

// Entries named by their width in pixels.
int measured(const std::string& entry) { return std::stoi(entry); }

struct HeightCase {
  const char* name;
  std::size_t entryCount;
  std::uint32_t dropDownRows;
  int expected;
};

class PickListHeight : public testing::TestWithParam<HeightCase> {};

// Entries of 11 pixels and a border of 2 on each side.
TEST_P(PickListHeight, ShowsAtMostDropDownRowsEntries) {
  const HeightCase& c = GetParam();
  EXPECT_EQ(pickListHeight(c.entryCount, c.dropDownRows, 11), c.expected);
}

// The height is the smaller of the two counts times 11, plus 4 for the borders. Nine entries with
// 7 rows give 7 * 11 + 4 = 81, and an empty list keeps the 4.
const HeightCase heightCases[] = {
    {"EmptyList", 0, 7, 4},
    {"FewerEntriesThanDropDownRows", 3, 7, 37},
    {"AsManyEntriesAsDropDownRows", 3, 3, 37},
    {"MoreEntriesThanDropDownRows", 9, 7, 81},
};

INSTANTIATE_TEST_SUITE_P(Lists, PickListHeight, testing::ValuesIn(heightCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlacementCase {
  const char* name;
  std::vector<std::string> entries;
  int listHeight;
  int editorTop;
  TPickListPlacement expected;
};

class PickListGeometry : public testing::TestWithParam<PlacementCase> {};

// An editor of 20 pixels at (100, editorTop) on a 600-pixel screen; the list
// is 78 pixels wide inside its border.
TEST_P(PickListGeometry, WidensAndPlacesTheList) {
  const PlacementCase& c = GetParam();
  const TPickListFrame frame{c.listHeight, 78, {100, c.editorTop}, 20, 600};
  EXPECT_EQ(placePickList(c.entries, frame, measured), c.expected);
}

// An entry wider than the list sets the width to its own plus 10. After 100 the width is 110, so
// 105 still fits but 111 widens it to 121. The list opens below the editor if it ends at or before
// pixel 600: 554 + 20 + 26 is exactly 600 and fits, while 555 gives 601, so that list moves up to
// 555 - 26 = 529.
const PlacementCase placementCases[] = {
    {"EmptyList", {}, 4, 300, {78, {100, 320}}},
    {"AnEntryAsWideAsTheListFits", {"78"}, 15, 300, {78, {100, 320}}},
    {"AWiderEntryWidensTheList", {"20", "150", "40"}, 37, 300, {160, {100, 320}}},
    {"ALaterEntryWithinTheMarginKeepsTheWidth", {"100", "105"}, 26, 300, {110, {100, 320}}},
    {"ALaterEntryPastTheMarginWidensAgain", {"100", "111"}, 26, 300, {121, {100, 320}}},
    {"EndingAtTheScreenBottomStaysBelow", {"1", "2"}, 26, 554, {78, {100, 574}}},
    {"PassingTheScreenBottomOpensAbove", {"1", "2"}, 26, 555, {78, {100, 529}}},
    {"AListLowerThanAskedOpensRightAboveTheEditor", {"1", "2"}, 24, 560, {78, {100, 536}}},
};

INSTANTIATE_TEST_SUITE_P(Lists, PickListGeometry, testing::ValuesIn(placementCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
