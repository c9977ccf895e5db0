#pragma once

#include <windows.h>

#include <string>

// Linux programs started from the Windows tests (Wine starts those too).
// Wine hands back no handle to wait on, so each leaves a marker file behind
// when it has ended.
namespace linuxcommand {

// Starts commandLine; returns the marker file (a Windows path) that appears once it has ended.
std::string start(const std::string& commandLine);
// True once the program of this marker has ended; the marker is gone then.
bool ended(const std::string& marker);
// Runs commandLine and waits for it without handling messages; false when it did not end in time.
bool run(const std::string& commandLine, DWORD timeoutMs = 30000);

// The xdotool words that move the pointer to point and wait until it is
// there; it comes from a neighbouring pixel, since xdotool waits for a move.
std::string pointerTo(POINT point);

// A real left click in the middle of window: the xdotool command line, and
// how long to wait before it so that it does not join the last click at the
// same place into a double click (which an owner-drawn button takes for no
// click at all). Call clicked() once it has run.
struct Click {
  std::string command;
  DWORD waitMs;
  POINT point;
};
Click clickInTheMiddleOf(HWND window);
void clicked(const Click& click);

// The command that saves this area of the screen as NAME.png under the
// artifact folder the tests name (TARVEX_ARTIFACT_DIR), and the file it
// writes; both empty when no folder is named.
struct Screenshot {
  std::string command;
  std::string file;
};
Screenshot screenshotOf(const RECT& area, const std::string& name);

}  // namespace linuxcommand
