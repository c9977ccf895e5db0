/*
 * Takes a message out of the queue without losing a quit request caught instead.
 */
#include "platform/DiscardPendingMessage_win.h"

void DiscardPendingMessage(HWND window, UINT message) {
  MSG removed;
  if (PeekMessageA(&removed, window, message, message, PM_REMOVE) && removed.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(removed.wParam));
  }
}
