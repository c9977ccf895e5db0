#include "tests/support/GuiDriver_win.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "platform/Application_win.h"

namespace gui {

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
  bool reached = done();
  while (!reached && GetTickCount() - start < timeoutMs) {
    Application().HandleMessage();
    reached = done();
  }
  KillTimer(nullptr, timer);
  return reached;
}

std::string windowText(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Wine starts Linux programs but hands back no handle to wait on, so the
// program leaves a marker file behind when it is done.
std::string startLinuxProgram(const std::string& commandLine) {
  static std::atomic<int> started = 0;
  const std::string marker = "/tmp/tarvex-gui-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++started) + ".done";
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

void runLinuxProgram(const std::string& commandLine) {
  const std::string marker = startLinuxProgram(commandLine);
  const bool ended =
      pumpUntil([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000);
  DeleteFileA(marker.c_str());
  if (!ended) throw std::runtime_error(commandLine + " did not end");
}

void click(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  runLinuxProgram("/usr/bin/xdotool mousemove --sync " + std::to_string((bounds.left + bounds.right) / 2) + " " +
                  std::to_string((bounds.top + bounds.bottom) / 2) + " click 1");
}

void pressKey(HWND window, const std::string& keyName) {
  SetForegroundWindow(GetAncestor(window, GA_ROOT));
  SetFocus(window);
  runLinuxProgram("/usr/bin/xdotool key " + keyName);
}

POINT screenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

namespace {

std::string coordinates(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

// xdotool's --sync waits for the pointer to move, so it comes from a neighbouring pixel.
std::string moveTo(POINT point) {
  return " mousemove " + coordinates({point.x + 1, point.y}) + " mousemove --sync " + coordinates(point);
}

// Quotes for the shell, which runs each xdotool command line.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

void clickAt(POINT point, int clicks, MouseButton button) {
  runLinuxProgram("/usr/bin/xdotool" + moveTo(point) + " click --repeat " + std::to_string(clicks) + " --delay 80 " +
                  std::to_string(static_cast<int>(button)));
}

void pressAt(POINT point, MouseButton button) {
  runLinuxProgram("/usr/bin/xdotool" + moveTo(point) + " mousedown " + std::to_string(static_cast<int>(button)));
}

void release(MouseButton button) {
  runLinuxProgram("/usr/bin/xdotool mouseup " + std::to_string(static_cast<int>(button)));
}

void drag(const std::vector<POINT>& path) {
  if (path.empty()) return;
  std::string command = "/usr/bin/xdotool" + moveTo(path.front()) + " mousedown 1";
  for (std::size_t i = 1; i < path.size(); ++i) command += " sleep 0.2" + moveTo(path[i]);
  runLinuxProgram(command + " sleep 0.2 mouseup 1");
}

void typeText(HWND window, const std::string& text) {
  SetForegroundWindow(GetAncestor(window, GA_ROOT));
  SetFocus(window);
  runLinuxProgram("/usr/bin/xdotool type --delay 20 -- " + shellQuoted(text));
}

namespace {

// The command that saves window's picture, or an empty text when no artifact folder is named.
std::string screenshotCommand(HWND window, const std::string& name, std::string& file) {
  const char* folder = std::getenv("TARVEX_ARTIFACT_DIR");
  if (!folder || !*folder) return {};
  RECT bounds;
  GetWindowRect(window, &bounds);
  file = std::string(folder) + "/" + name + ".png";
  return "/usr/bin/import -window root -crop " + std::to_string(bounds.right - bounds.left) + "x" +
         std::to_string(bounds.bottom - bounds.top) + "+" + std::to_string(bounds.left) + "+" +
         std::to_string(bounds.top) + " " + file;
}

}  // namespace

std::string screenshot(HWND window, const std::string& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  std::string file;
  const std::string command = screenshotCommand(window, name, file);
  if (!command.empty()) runLinuxProgram(command);
  return file;
}

std::string screenshotFromThread(HWND window, const std::string& name) {
  std::string file;
  std::string command = screenshotCommand(window, name, file);
  if (command.empty()) return file;
  std::string line = "/bin/sh -c \"" + command + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // Wine gives no handle to wait on for a Linux program: wait until the picture is written.
    std::string windowsFile = "Z:" + file;
    for (char& c : windowsFile) c = c == '/' ? '\\' : c;
    for (int tries = 0; tries < 100 && GetFileAttributesA(windowsFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries) Sleep(100);
    Sleep(500);
  }
  return file;
}

}  // namespace gui
