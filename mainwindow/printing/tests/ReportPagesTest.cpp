#include "mainwindow/printing/ReportPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 10 units wide; text 12 high, so a line takes 14; an empty line 16.
class FixedPitch final : public TextMeasure {
 public:
  int TextWidth(const std::string& text) const override { return 10 * static_cast<int>(text.size()); }
  int TextHeight(const std::string&) const override { return 12; }
  int CharHeight() const override { return 16; }
};

using Placed = std::vector<PrintedLine>;

struct Case {
  const char* name;
  std::vector<std::string> lines;
  PageSize page;
  Placed placed;
};

const std::vector<Case> cases{
    {"lines go down by their heights",
     {"Tarvex!", "", "Options"},
     {200, 1000},
     {{0, 0, "Tarvex!"}, {0, 14, ""}, {0, 30, "Options"}}},
    // After the sixth line the position, 84, lies below 100 - 2 * 14.
    {"a new page after the line that passes the limit",
     {"1", "2", "3", "4", "5", "6", "7", "8"},
     {200, 100},
     {{0, 0, "1"}, {0, 14, "2"}, {0, 28, "3"}, {0, 42, "4"}, {0, 56, "5"}, {0, 70, "6"}, {1, 0, "7"}, {1, 14, "8"}}},
    // An empty line counts 0 against the limit: at 86 it still fits under 100.
    {"an empty line is checked against the whole page",
     {"1", "2", "3", "4", "5", "", "6"},
     {200, 100},
     {{0, 0, "1"}, {0, 14, "2"}, {0, 28, "3"}, {0, 42, "4"}, {0, 56, "5"}, {0, 70, ""}, {0, 86, "6"}}},
    {"a line wider than the page is broken before the first character that does not fit",
     {"abcdefghijklmnopqrstuvw", "xyz"},
     {100, 1000},
     {{0, 0, "abcdefghij"}, {0, 14, "klmnopqrst"}, {0, 28, "uvw"}, {0, 42, "xyz"}}},
    {"a line exactly as wide as the page stays whole", {"abcdefghij"}, {100, 1000}, {{0, 0, "abcdefghij"}}},
    {"a page narrower than one character takes one on each line",
     {"abc"},
     {5, 1000},
     {{0, 0, "a"}, {0, 14, "b"}, {0, 28, "c"}}},
};

TEST(ReportPages, PlacesEachLineAndBreaksPagesAndWideLines) {
  const FixedPitch measure;
  for (const Case& c : cases) EXPECT_EQ(layOutPages(c.lines, measure, c.page), c.placed) << c.name;
}

}  // namespace
