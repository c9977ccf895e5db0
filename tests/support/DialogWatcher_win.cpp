#include "tests/support/DialogWatcher_win.h"

#include <cstdlib>
#include <stdexcept>

#include "tests/support/GuiDriver_win.h"

DialogWatcher::DialogWatcher(std::string caption, std::function<void(HWND)> act, DWORD waitMs)
    : watcher([this, caption = std::move(caption), act = std::move(act), waitMs] {
        for (DWORD waited = 0; waited < waitMs && !found; waited += 50) {
          const HWND window = FindWindowA(nullptr, caption.c_str());
          if (window && IsWindowVisible(window)) {
            Sleep(300);  // let it paint
            act(window);
            found = true;
          } else {
            Sleep(50);
          }
        }
      }) {}

DialogWatcher::~DialogWatcher() {
  if (watcher.joinable()) watcher.join();
}

bool DialogWatcher::Finished() {
  if (watcher.joinable()) watcher.join();
  return found;
}

namespace watched {

void runLinux(const std::string& commandLine) {
  const std::string marker = gui::startLinuxProgram(commandLine);
  for (int tries = 0; tries < 600 && GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries) {
    Sleep(50);
  }
  DeleteFileA(marker.c_str());
}

void clickControl(HWND dialog, int id) {
  RECT bounds;
  GetWindowRect(GetDlgItem(dialog, id), &bounds);
  const std::string x = std::to_string((bounds.left + bounds.right) / 2);
  const std::string y = std::to_string((bounds.top + bounds.bottom) / 2);
  runLinux("/usr/bin/xdotool mousemove " + x + " " + y + " sleep 0.2 click 1");
}

void screenshot(HWND window, const std::string& name) {
  const char* folder = std::getenv("TARVEX_ARTIFACT_DIR");
  if (!folder || !*folder) return;
  RECT bounds;
  GetWindowRect(window, &bounds);
  runLinux("/usr/bin/import -window root -crop " + std::to_string(bounds.right - bounds.left) + "x" +
           std::to_string(bounds.bottom - bounds.top) + "+" + std::to_string(bounds.left) + "+" +
           std::to_string(bounds.top) + " " + folder + "/" + name + ".png");
}

std::string controlText(HWND dialog, int id) {
  char text[1024] = {};
  SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace watched
