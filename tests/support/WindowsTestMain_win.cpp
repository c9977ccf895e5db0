// The main of the Windows test programs: the first failure of each test
// records the windows on the screen and a picture of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/support/FailureEvidence_win.h"

namespace {

class FailureEvidence : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { recorded = false; }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed() || recorded.exchange(true)) return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string("failure-") + test->test_suite_name() + "." + test->name() : "failure";
    for (char& c : name) c = c == '/' ? '-' : c;
    evidence::record("The screen at the first failure of this test:", name);
  }

  std::atomic<bool> recorded = false;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FailureEvidence);
  return RUN_ALL_TESTS();
}
