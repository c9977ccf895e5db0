#pragma once

#include <windows.h>

// Tells the window with the keyboard focus that another window of the program
// is being pressed with the mouse, so that it can drop what it tracks (an open
// drop-down, for example). lParam names the pressed window.
inline constexpr UINT CM_CANCELMODE = WM_APP + 0x100;

// Sends CM_CANCELMODE to the focused window unless that is the pressed one.
void sendCancelMode(HWND pressed);

// Whether a message is a mouse press, in the client area or the frame.
bool isMousePress(UINT message);
