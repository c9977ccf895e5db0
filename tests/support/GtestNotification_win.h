#pragma once

// GoogleTest's start signal for the threads it makes, on a Win32 event: the
// win32 thread model of the Windows builds has no std::mutex, which
// GoogleTest's own would take. Every file of a Windows test build reads this
// first (GTEST_HAS_NOTIFICATION_ tells GoogleTest it is there).

#include <windows.h>

namespace testing::internal {

class Notification {
 public:
  Notification() : event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event); }
  void WaitForNotification() { WaitForSingleObject(event, INFINITE); }

 private:
  HANDLE event;
};

}  // namespace testing::internal
