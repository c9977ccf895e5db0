#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "services/settings/Just1_32.h"

namespace {

std::string probePath() {
  std::string path = std::getenv("JUST1_PROBE");
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path.starts_with('\\') ? "Z:" + path : path;
}

// One copy of the probe; with events, it holds its guard until released.
class ProbeCopy {
 public:
  explicit ProbeCopy(const std::string& events = {}) {
    std::string commandLine = "\"" + probePath() + "\"";
    if (!events.empty()) {
      held = CreateEventA(nullptr, TRUE, FALSE, ("just1-held-" + events).c_str());
      release = CreateEventA(nullptr, TRUE, FALSE, ("just1-release-" + events).c_str());
      commandLine += " just1-held-" + events + " just1-release-" + events;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
      ADD_FAILURE() << "cannot start " << commandLine;
    }
  }
  ~ProbeCopy() {
    if (held) CloseHandle(held);
    if (release) CloseHandle(release);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  ProbeCopy(const ProbeCopy&) = delete;
  ProbeCopy& operator=(const ProbeCopy&) = delete;

  bool holding() const { return WaitForSingleObject(held, 60000) == WAIT_OBJECT_0; }
  // Lets the copy end; its exit code: 1 when it saw an earlier copy.
  DWORD end() const {
    if (release) SetEvent(release);
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    return exitCode;
  }

 private:
  HANDLE held = nullptr;
  HANDLE release = nullptr;
  PROCESS_INFORMATION process{};
};

bool mutexExists(const std::string& name) {
  const HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
  if (mutex) CloseHandle(mutex);
  return mutex != nullptr;
}

TEST(PreviousInstance, OnlyCopiesStartedWhileTheFirstRunsSeeIt) {
  const std::string name = applicationTitle(probePath());
  ASSERT_EQ(name, "just1_probe");
  EXPECT_FALSE(mutexExists(name));

  ProbeCopy first("first");
  ASSERT_TRUE(first.holding());
  EXPECT_TRUE(mutexExists(name));

  ProbeCopy second("second");
  ASSERT_TRUE(second.holding());
  EXPECT_EQ(first.end(), 0u);
  // The second copy keeps no handle, so the name is free again.
  EXPECT_FALSE(mutexExists(name));

  ProbeCopy third;
  EXPECT_EQ(third.end(), 0u);
  EXPECT_EQ(second.end(), 1u);
}

}  // namespace
