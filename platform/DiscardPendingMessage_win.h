#pragma once

#include <windows.h>

// Removes one queued message of that kind for that window. PeekMessage hands
// out a quit request whatever the filter says, so one taken by mistake is
// posted again with its exit code.
void DiscardPendingMessage(HWND window, UINT message);
