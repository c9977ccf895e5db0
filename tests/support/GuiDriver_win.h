#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Drives the program's windows in the Windows GUI tests: pumps the message
// loop, sends real input through xdotool and takes screenshots with ImageMagick.
namespace gui {

// Handles messages until done() holds; false when timeoutMs passed first.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000);

std::string windowText(HWND window);

// Starts a Linux program (Wine starts those too) and pumps messages until it ends.
void runLinuxProgram(const std::string& commandLine);

// A real left click in the middle of window, through the X server.
void click(HWND window);
// A real key press (an xdotool key name such as "Return") to the focused window.
void pressKey(HWND window, const std::string& keyName);

// Saves a picture of window under the artifact folder when the tests name one
// (TARVEX_ARTIFACT_DIR); returns the file written or an empty text.
std::string screenshot(HWND window, const std::string& name);

}  // namespace gui
