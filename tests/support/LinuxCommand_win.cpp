#include "tests/support/LinuxCommand_win.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "basics/ThreadPrimitives.h"

namespace linuxcommand {

std::string start(const std::string& commandLine) {
  static std::atomic<int> started = 0;
  const std::string marker =
      "/tmp/tarvex-gui-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++started) + ".done";
  std::string windowsMarker = "Z:" + marker;
  for (char& c : windowsMarker) c = c == '/' ? '\\' : c;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = "/bin/sh -c \"" + commandLine + "; touch " + marker + "\"";
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  return windowsMarker;
}

bool ended(const std::string& marker) {
  if (GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  DeleteFileA(marker.c_str());
  return true;
}

void run(const std::string& commandLine, const Wait& wait) {
  const std::string marker = start(commandLine);
  const auto done = [&] { return ended(marker); };
  const bool finished = wait ? wait(done) : [&] {
    for (const DWORD begun = GetTickCount(); GetTickCount() - begun < 30000; Sleep(20)) {
      if (done()) return true;
    }
    return false;
  }();
  if (!finished) throw std::runtime_error(commandLine + " did not end");
}

std::string pointerTo(POINT point) {
  const std::string y = " " + std::to_string(point.y);
  return " mousemove " + std::to_string(point.x + 1) + y + " mousemove --sync " + std::to_string(point.x) + y;
}

namespace {

// The last click made through clickInTheMiddleOf, from any thread.
Mutex lastClickLock;
POINT lastClickPoint{-1, -1};
DWORD lastClickTime = 0;

}  // namespace

Click clickInTheMiddleOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const POINT middle{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  DWORD waitMs = 0;
  {
    const MutexLock guard(lastClickLock);
    const DWORD since = GetTickCount() - lastClickTime;
    if (middle.x == lastClickPoint.x && middle.y == lastClickPoint.y && since <= GetDoubleClickTime()) {
      waitMs = GetDoubleClickTime() + 1 - since;
    }
  }
  return {"/usr/bin/xdotool" + pointerTo(middle) + " click 1", waitMs, middle};
}

void clicked(const Click& click) {
  const MutexLock guard(lastClickLock);
  lastClickPoint = click.point;
  lastClickTime = GetTickCount();
}

std::string screenshot(HWND window, const std::string& name, const Wait& wait) {
  const char* folder = std::getenv("TARVEX_ARTIFACT_DIR");
  if (!folder || !*folder) return {};
  const std::string file = std::string(folder) + "/" + name + ".png";
  RECT area;
  GetWindowRect(window, &area);
  run("/usr/bin/import -window root -crop " + std::to_string(area.right - area.left) + "x" +
          std::to_string(area.bottom - area.top) + "+" + std::to_string(area.left) + "+" + std::to_string(area.top) +
          " '" + file + "'",
      wait);
  return file;
}

}  // namespace linuxcommand
