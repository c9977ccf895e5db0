#pragma once

#include <windows.h>

#include "basics/Colors.h"
#include "basics/Keys.h"

// The small one-call helpers over Win32 that the controls share, kept together.

// The modifier keys held when the message being handled was sent.
TShiftState keyShiftState();

// Removes one queued message of that kind for that window. PeekMessage hands
// out a quit request whatever the filter says, so one taken by mistake is
// posted again with its exit code.
void DiscardPendingMessage(HWND window, UINT message);

// The answer to WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX and their kin: sets the
// text and background colours of dc and returns the brush that fills it (a
// shared one, so no brush is created per message).
HBRUSH controlColors(HDC dc, TColor text, TColor background);

// Registers, once, a window class that behaves as the system class baseClass
// but adds classStyle (CS_SAVEBITS, for example); returns its name.
const char* registerSuperclass(const char* baseClass, const char* name, UINT classStyle);
