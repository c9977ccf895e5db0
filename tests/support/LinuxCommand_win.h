#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Linux programs started from the Windows tests (Wine starts those too).
// Wine hands back no handle to wait on, so each leaves a marker file behind
// when it has ended.
namespace linuxcommand {

// Starts commandLine; returns the marker file (a Windows path) that appears once it has ended.
std::string start(const std::string& commandLine);
// True once the program of this marker has ended; the marker is gone then.
bool ended(const std::string& marker);
// Waits until done() holds or gives up, false then: a caller's wait that may
// handle messages meanwhile.
using Wait = std::function<bool(const std::function<bool()>& done)>;
// Runs commandLine and waits for its marker with wait (by default 30 seconds,
// handling no messages); throws when it did not end.
void run(const std::string& commandLine, const Wait& wait = {});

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

// Saves the screen's picture of window as NAME.png under the artifact folder
// the tests name (TARVEX_ARTIFACT_DIR), waiting as run does; returns the file
// written, or an empty text when no folder is named.
std::string screenshot(HWND window, const std::string& name, const Wait& wait = {});

}  // namespace linuxcommand
