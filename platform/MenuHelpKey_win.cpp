/*
 * Catches F1 during the menu loop with a thread message hook that exists only while a handler is
 * set.
 */
#include "platform/MenuHelpKey_win.h"

#include <windows.h>

namespace {

std::function<bool()> onMenuF1;
HHOOK menuKeyHook = nullptr;

LRESULT CALLBACK menuKeys(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  // The handler comes last in the test, so other keys never reach it.
  if (code == MSGF_MENU && message->message == WM_KEYDOWN && message->wParam == VK_F1 && onMenuF1 && onMenuF1()) {
    return 1;
  }
  return CallNextHookEx(menuKeyHook, code, wParam, lParam);
}

}  // namespace

void watchMenuHelpKey(std::function<bool()> onF1) {
  onMenuF1 = std::move(onF1);
  // A second handler replaces the first and keeps the one hook.
  if (onMenuF1 && !menuKeyHook) menuKeyHook = SetWindowsHookExA(WH_MSGFILTER, menuKeys, nullptr, GetCurrentThreadId());
  if (!onMenuF1 && menuKeyHook) {
    UnhookWindowsHookEx(menuKeyHook);
    menuKeyHook = nullptr;
  }
}
