#include "services/launch/FormHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingLauncher.h"

namespace {

struct Case {
  std::uint16_t command;
  bool helpWindowComes;
  bool result;
  bool callHelp;
  std::vector<std::string> calls;
};

const std::vector<Case> cases{
    {1, true, true, false, {"help context 160"}},
    {8, true, true, false, {"help context 160"}},
    {1, false, false, false, {"help context 160"}},
    {8, false, false, false, {"help context 160"}},
    // The popup position that comes first, and the quit notice at the end.
    {13, true, true, true, {}},
    {2, false, true, true, {}},
    {3, true, true, true, {}},
};

TEST(FormHelp, ShowsTopicRequestsAndLeavesEveryOtherCommandToTheFramework) {
  for (const Case& c : cases) {
    RecordingLauncher help;
    help.helpWindowComes = c.helpWindowComes;
    bool callHelp = !c.callHelp;
    EXPECT_EQ(FormHelp(help, c.command, 160, callHelp), c.result) << c.command;
    EXPECT_EQ(callHelp, c.callHelp) << c.command;
    EXPECT_EQ(help.calls, c.calls) << c.command;
  }
}

}  // namespace
