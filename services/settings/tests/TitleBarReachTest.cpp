/*
 * Table test of titleBarReachable. Each row gives a window's bounds as left, top, right and
 * bottom, a set of screens, and whether enough of the title bar strip shows for it to be grabbed.
 */
#include "services/settings/TitleBarReach.h"

#include <gtest/gtest.h>

namespace {

constexpr int bar = 24;
const std::vector<TRect> oneScreen{{0, 0, 1024, 738}};
const std::vector<TRect> twoScreens{{0, 0, 1024, 738}, {1024, -200, 2304, 824}};

TEST(TitleBarReach, AWindowIsReachableOnlyWhereAScreenShowsAGripOfItsTitleBar) {
  struct Case {
    const char* name;
    TRect bounds;
    // The last row binds this reference to a temporary made from {}. Brace initialisation of the
    // aggregate keeps that temporary alive as long as the array.
    const std::vector<TRect>& screens;
    bool reachable;
  };
  // The rows bracket a limit in each direction: 12 of the bar's 24 rows are enough but 4 are not
  // (-20 + 24), and 64 columns are enough but 40 are not (1024 - 984).
  const Case cases[] = {
      {"centred", {239, 185, 785, 553}, oneScreen, true},
      {"stored while minimised", {-32000, -32000, -31840, -31976}, oneScreen, false},
      {"on a screen that has gone", {1400, 100, 1946, 468}, oneScreen, false},
      {"on the second screen", {1400, 100, 1946, 468}, twoScreens, true},
      {"above the second screen's top edge is still on it", {1400, -150, 1946, 218}, twoScreens, true},
      {"title bar above the top edge", {100, -20, 646, 348}, oneScreen, false},
      {"half the title bar above the top edge", {100, -12, 646, 356}, oneScreen, true},
      {"below the bottom edge", {100, 730, 646, 1098}, oneScreen, false},
      {"only 40 pixels left of the right edge", {984, 100, 1530, 468}, oneScreen, false},
      {"64 pixels left of the right edge", {960, 100, 1506, 468}, oneScreen, true},
      {"64 pixels right of the left edge", {-482, 100, 64, 468}, oneScreen, true},
      {"a narrow window wholly shown", {10, 10, 40, 200}, oneScreen, true},
      {"no width at all", {10, 10, 10, 200}, oneScreen, false},
      {"no screens", {239, 185, 785, 553}, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(titleBarReachable(c.bounds, bar, c.screens), c.reachable) << c.name;
}

}  // namespace
