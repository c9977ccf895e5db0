// Holds the single-instance guard named after itself. Given two event names,
// it sets the first once it holds the guard and ends when the second is set.
// Exit code 1: another copy held the name when it started; 0: none did.
#include <windows.h>

#include "services/settings/Just1_32_win.h"

int main(int argc, char** argv) {
  const TPreviousInstance guard(previousInstanceName());
  if (argc == 3) {
    const HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    const HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
    if (!held || !release) return 2;
    SetEvent(held);
    WaitForSingleObject(release, 120000);
    CloseHandle(held);
    CloseHandle(release);
  }
  return guard.PreviousInstance() ? 1 : 0;
}
