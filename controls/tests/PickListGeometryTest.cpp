#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/PickListGeometry.h"

namespace {

// Entries named by their width in pixels.
int measured(const std::string& entry) { return std::stoi(entry); }

struct PlacementCase {
  const char* name;
  std::vector<std::string> entries;
  std::uint32_t dropDownRows;
  int editorTop;
  TPickListPlacement expected;
};

class PickListGeometry : public testing::TestWithParam<PlacementCase> {};

// An editor of 20 pixels at (100, editorTop) on a 600-pixel screen; the list
// is 78 pixels wide inside its border.
TEST_P(PickListGeometry, SizesAndPlacesTheList) {
  const PlacementCase& c = GetParam();
  const TPickListFrame frame{11, 78, {100, c.editorTop}, 20, 600};
  EXPECT_EQ(placePickList(c.entries, c.dropDownRows, frame, measured), c.expected);
}

const PlacementCase placementCases[] = {
    {"EmptyList", {}, 7, 300, {4, 78, {100, 320}}},
    {"FewerEntriesThanDropDownRows", {"10", "20", "30"}, 7, 300, {37, 78, {100, 320}}},
    {"AsManyEntriesAsDropDownRows", {"10", "20", "30"}, 3, 300, {37, 78, {100, 320}}},
    {"MoreEntriesThanDropDownRows",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     7,
     300,
     {81, 78, {100, 320}}},
    {"AnEntryAsWideAsTheListFits", {"78"}, 7, 300, {15, 78, {100, 320}}},
    {"AWiderEntryWidensTheList", {"20", "150", "40"}, 7, 300, {37, 160, {100, 320}}},
    {"ALaterEntryWithinTheMarginKeepsTheWidth", {"100", "105"}, 7, 300, {26, 110, {100, 320}}},
    {"ALaterEntryPastTheMarginWidensAgain", {"100", "111"}, 7, 300, {26, 121, {100, 320}}},
    {"EndingAtTheScreenBottomStaysBelow", {"1", "2"}, 7, 554, {26, 78, {100, 574}}},
    {"PassingTheScreenBottomOpensAbove", {"1", "2"}, 7, 555, {26, 78, {100, 529}}},
};

INSTANTIATE_TEST_SUITE_P(Lists, PickListGeometry, testing::ValuesIn(placementCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
