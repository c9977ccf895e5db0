#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Drives the program's windows in the Windows GUI tests: pumps the message
// loop, sends real input through xdotool and takes screenshots with ImageMagick.
// Input waits until the window it is meant for is up (visible, painted and,
// for keys, focused); when it does not come up in time, the test fails.
namespace gui {

// Handles messages until done() holds; false when timeoutMs passed first.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000);
// The tests' wait for input sent through the X server, which arrives some
// time after xdotool has ended: pumpUntil for 15 seconds.
inline bool waitFor(const std::function<bool()>& done) { return pumpUntil(done, 15000); }

std::string windowText(HWND window);

// Starts a Linux program (Wine starts those too); returns the marker file
// that appears when it has ended.
std::string startLinuxProgram(const std::string& commandLine);
// Starts a Linux program and pumps messages until it ends.
void runLinuxProgram(const std::string& commandLine);

// Shown, enabled and, when this process draws it, with nothing left to paint.
bool isUp(HWND window);
// Handles messages until window is up; false, failing the test, when it did not come up in time.
bool waitUntilUp(HWND window, DWORD timeoutMs = 10000);

// A real left click in the middle of window, through the X server.
void click(HWND window);
// A real key press (an xdotool key name such as "Return") to window, once it has the focus.
void pressKey(HWND window, const std::string& keyName);
// Presses menuKey in window and, once the menu it opens is up, hands that
// menu to inMenu on a thread of its own (the menu's loop holds this one);
// everything inMenu does must work from that thread. Fails the test when no
// menu comes up in time.
void pressInMenu(HWND window, const std::string& menuKey, const std::function<void(HWND menu)>& inMenu);
// Opens a menu by its access key, picks an entry by its key once the menu is
// up, and runs the command the entry queued.
void chooseFromMenu(HWND window, const std::string& menuKey, const std::string& entryKey);

// A point of window's client area in screen coordinates.
POINT screenPoint(HWND window, int x, int y);
enum class MouseButton { left = 1, middle = 2, right = 3 };
// Real clicks at a screen point: one, or two in quick succession for a double
// click. Two single clicks in a row make a double click too unless they are
// some pixels apart.
void clickAt(POINT point, int clicks = 1, MouseButton button = MouseButton::left);
// A real press of button at a screen point, and its release wherever the pointer is.
void pressAt(POINT point, MouseButton button);
void release(MouseButton button);
// Presses the left button at the first point, moves through the others and
// releases at the last. It pauses at each point, so that every move arrives
// as a move of its own.
void drag(const std::vector<POINT>& path);
// Real typing of text (no double quotes) into window, focused as by pressKey.
void typeText(HWND window, const std::string& text);

// Saves a picture of window under the artifact folder when the tests name one
// (TARVEX_ARTIFACT_DIR); returns the file written or an empty text.
std::string screenshot(HWND window, const std::string& name);
// The same without handling this thread's messages meanwhile, so that work
// going on only through them (each step of a run reports through them)
// stays where it is.
std::string stillScreenshot(HWND window, const std::string& name);

}  // namespace gui
