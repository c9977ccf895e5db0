#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "basics/ThreadPrimitives.h"

// Waits, on a thread of its own and for at most waitMs, for a top-level
// window with this caption while the test's thread sits in a modal loop, and
// hands it to act once it is up: shown, painted and holding the focus.
// Everything act does must work from that thread. A window that act has
// answered must go within seconds: one that stays up fails the test with a
// picture of the screen and the list of windows, and is closed, so that the
// test's thread leaves its modal loop.
class DialogWatcher {
 public:
  DialogWatcher(std::string caption, std::function<void(HWND)> act, DWORD waitMs = 60000);
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;
  ~DialogWatcher();

  // Waits for the thread, handling this thread's messages meanwhile (the
  // input that brings the window up may still wait for them); true when the
  // window came and act ran.
  bool Finished();

 private:
  void watch(const std::string& caption, const std::function<void(HWND)>& act, DWORD waitMs);

  const DWORD waitMs;
  // Set before the thread starts, read after it ended.
  bool found = false;
  std::atomic<bool> ended = false;
  SystemThread watcher;
};

// What a thread other than the user-interface thread may do while that one
// is held in a modal loop: it waits without handling messages.
namespace watched {

// Polls done until it holds; false when timeoutMs passed first.
bool waitFor(const std::function<bool()>& done, DWORD timeoutMs = 10000);
// Shown, enabled and, when this process draws it, with nothing left to paint.
bool isUp(HWND window);
// Whether the thread of window has the keyboard focus in it or in one of its controls.
bool hasFocus(HWND window);
// A menu of this process that is up, or nullptr.
HWND openMenu();

// Runs a Linux command line and waits for it without pumping messages.
void runLinux(const std::string& commandLine);
// A real click in the middle of window. From window's own thread, the click
// is handled once that thread handles messages again.
void click(HWND window);
// A real click in the middle of the dialog's control with this id.
void clickControl(HWND dialog, int id);
// The window's picture under the artifact folder, as gui::screenshot but
// handling no messages (from a thread other than the user-interface thread,
// while that one is held in a modal loop); the file written or an empty text.
std::string screenshot(HWND window, const std::string& name);
std::string controlText(HWND dialog, int id);

}  // namespace watched
