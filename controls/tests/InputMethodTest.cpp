/*
 * Feeds inputMethodAfterFocusLoss a name and mode and checks the pair it returns. With East Asian
 * input both are replaced together, the name by the default passed in and the mode by imDontCare;
 * otherwise both come back as they were.
 */
#include <gtest/gtest.h>

#include "controls/InputMethod.h"

namespace {

struct FocusLossCase {
  const char* name;
  bool eastAsianInput;
  TInputMethod before;
  TInputMethod after;
};

class InputMethodAfterFocusLoss : public testing::TestWithParam<FocusLossCase> {};

TEST_P(InputMethodAfterFocusLoss, FallsBackToTheSystemDefaultOnlyWithEastAsianInput) {
  const FocusLossCase& c = GetParam();
  // The default name is an argument, so the expected result is the same whatever input methods are
  // installed.
  EXPECT_EQ(inputMethodAfterFocusLoss(c.before, c.eastAsianInput, "Japanese IME"), c.after);
}

const FocusLossCase focusLossCases[] = {
    {"EastAsianResetsNameAndMode", true, {"Korean IME", imHanguel}, {"Japanese IME", imDontCare}},
    {"EastAsianResetsAClosedMethod", true, {"", imClose}, {"Japanese IME", imDontCare}},
    {"OtherwiseKeepsBoth", false, {"Korean IME", imHanguel}, {"Korean IME", imHanguel}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputMethodAfterFocusLoss, testing::ValuesIn(focusLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
