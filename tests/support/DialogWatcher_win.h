#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

// Waits, on a thread of its own, for a top-level window with this caption
// while the test's thread sits in a modal loop, and hands it to act once it
// shows. Everything act does must work from that thread.
class DialogWatcher {
 public:
  DialogWatcher(std::string caption, std::function<void(HWND)> act);
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;
  ~DialogWatcher();

  // Waits for the thread; true when the window came and act ran.
  bool Finished();

 private:
  std::thread watcher;
  bool found = false;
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
