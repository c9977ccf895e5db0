// The main of the Windows test programs: the first failure of each test
// records the windows on the screen and a picture of it, and a dialog box
// that nobody answers fails the test instead of holding it for good.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "basics/ThreadPrimitives.h"
#include "tests/support/FailureEvidence_win.h"

namespace {

// Longer than any test takes to answer a dialog box it expects.
constexpr DWORD unansweredDialogMs = 20000;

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

// Closes dialog boxes of this process that stay up unanswered, failing the test that left them.
class UnansweredDialogs : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    watcher = std::make_unique<SystemThread>([this] {
      for (std::map<HWND, DWORD> shown; !ending; Sleep(500)) closeUnanswered(shown);
    });
  }
  void OnTestProgramEnd(const testing::UnitTest&) override {
    ending = true;
    watcher->join();
  }

  static void closeUnanswered(std::map<HWND, DWORD>& shown) {
    std::map<HWND, DWORD> stillShown;
    for (HWND box = FindWindowA("#32770", nullptr); box; box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(box, &process);
      if (process != GetCurrentProcessId() || !IsWindowVisible(box)) continue;
      const DWORD since = shown.contains(box) ? shown[box] : GetTickCount();
      if (GetTickCount() - since < unansweredDialogMs) {
        stillShown[box] = since;
        continue;
      }
      ADD_FAILURE() << "a dialog box stayed up " << unansweredDialogMs << " ms without an answer";
      evidence::record("A dialog box nobody answered:", "unanswered-dialog");
      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      PostMessageA(box, WM_CLOSE, 0, 0);
    }
    shown = std::move(stillShown);
  }

  std::atomic<bool> ending = false;
  std::unique_ptr<SystemThread> watcher;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new FailureEvidence);
  listeners.Append(new UnansweredDialogs);
  return RUN_ALL_TESTS();
}
