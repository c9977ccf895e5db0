#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

// Waits, on a thread of its own and for at most waitMs, for a top-level
// window with this caption while the test's thread sits in a modal loop, and
// hands it to act once it shows. Everything act does must work from that thread.
class DialogWatcher {
 public:
  DialogWatcher(std::string caption, std::function<void(HWND)> act, DWORD waitMs = 60000);
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;
  ~DialogWatcher();

  // Waits for the thread; true when the window came and act ran.
  bool Finished();

 private:
  // Set before the thread starts, read after it ended.
  bool found = false;
  std::thread watcher;
};

namespace watched {

// Runs a Linux command line and waits for it without pumping messages.
void runLinux(const std::string& commandLine);
// A real click in the middle of the dialog's control with this id.
void clickControl(HWND dialog, int id);
// The window's picture under the artifact folder, as gui::screenshot.
void screenshot(HWND window, const std::string& name);
std::string controlText(HWND dialog, int id);

}  // namespace watched
