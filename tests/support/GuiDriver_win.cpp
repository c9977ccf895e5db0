#include "tests/support/GuiDriver_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "basics/ThreadPrimitives.h"
#include "platform/Application_win.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/LinuxCommand_win.h"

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

std::string startLinuxProgram(const std::string& commandLine) { return linuxcommand::start(commandLine); }

namespace {

// Linux programs are waited for while this thread's messages are handled.
bool handlingMessages(const std::function<bool()>& done) { return pumpUntil(done, 30000); }

}  // namespace

void runLinuxProgram(const std::string& commandLine) { linuxcommand::run(commandLine, handlingMessages); }

bool isUp(HWND window) { return watched::isUp(window); }

bool waitUntilUp(HWND window, DWORD timeoutMs) {
  if (pumpUntil([&] { return isUp(window); }, timeoutMs)) return true;
  ADD_FAILURE() << "window \"" << windowText(window) << "\" did not come up within " << timeoutMs << " ms";
  return false;
}

namespace {

// Quotes for the shell, which runs each xdotool command line.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Brings window's top-level window to the front, gives window the focus
// where this thread may, and waits until its thread has the focus there.
// Returns the xdotool words that give the X window behind it the X server's
// focus and wait for it: with no window manager, keys go nowhere else.
std::string focus(HWND window) {
  const HWND root = GetAncestor(window, GA_ROOT);
  SetForegroundWindow(root);
  SetFocus(window);
  if (!pumpUntil([&] { return GetForegroundWindow() == root && watched::hasFocus(window); }, 10000)) {
    ADD_FAILURE() << "window \"" << windowText(root) << "\" did not get the keyboard focus";
    return {};
  }
  const auto xWindow = reinterpret_cast<ULONG_PTR>(GetPropA(root, "__wine_x11_whole_window"));
  return xWindow ? " windowfocus --sync " + std::to_string(xWindow) : " ";
}

}  // namespace

void click(HWND window) {
  if (!waitUntilUp(window)) return;
  const linuxcommand::Click click = linuxcommand::clickInTheMiddleOf(window);
  if (click.waitMs) pumpUntil([] { return false; }, click.waitMs);
  runLinuxProgram(click.command);
  linuxcommand::clicked(click);
}

void pressKey(HWND window, const std::string& keyName) {
  const std::string focused = focus(window);
  if (!focused.empty()) runLinuxProgram("/usr/bin/xdotool" + focused + " key " + keyName);
}

void pressInMenu(HWND window, const std::string& menuKey, const std::function<void(HWND menu)>& inMenu) {
  std::atomic<bool> done = false;
  HWND menu = nullptr;
  SystemThread inMenuThread([&] {
    if (watched::waitFor([&] { return (menu = watched::openMenu()) != nullptr; })) inMenu(menu);
    done = true;
  });
  pressKey(window, menuKey);
  // The menu's own loop handles the messages until inMenu has closed it.
  pumpUntil([&] { return done.load(); });
  inMenuThread.join();
  if (!menu) ADD_FAILURE() << "no menu came up after " << menuKey;
}

void chooseFromMenu(HWND window, const std::string& menuKey, const std::string& entryKey) {
  pressInMenu(window, menuKey, [&](HWND) { watched::runLinux("/usr/bin/xdotool key " + entryKey); });
  // The menu leaves its command queued as it closes: it runs before the test goes on.
  Application().ProcessMessages();
}

POINT screenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

void clickAt(POINT point, int clicks, MouseButton button) {
  runLinuxProgram("/usr/bin/xdotool" + linuxcommand::pointerTo(point) + " click --repeat " + std::to_string(clicks) +
                  " --delay 80 " + std::to_string(static_cast<int>(button)));
}

void pressAt(POINT point, MouseButton button) {
  runLinuxProgram("/usr/bin/xdotool" + linuxcommand::pointerTo(point) + " mousedown " +
                  std::to_string(static_cast<int>(button)));
}

void release(MouseButton button) {
  runLinuxProgram("/usr/bin/xdotool mouseup " + std::to_string(static_cast<int>(button)));
}

void drag(const std::vector<POINT>& path) {
  if (path.empty()) return;
  std::string command = "/usr/bin/xdotool" + linuxcommand::pointerTo(path.front()) + " mousedown 1";
  for (std::size_t i = 1; i < path.size(); ++i) command += " sleep 0.2" + linuxcommand::pointerTo(path[i]);
  runLinuxProgram(command + " sleep 0.2 mouseup 1");
}

void typeText(HWND window, const std::string& text) {
  const std::string focused = focus(window);
  if (!focused.empty()) runLinuxProgram("/usr/bin/xdotool" + focused + " type --delay 20 -- " + shellQuoted(text));
}

namespace {

// Paints window and its controls at once and hands the picture to the X server.
void paintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

}  // namespace

std::string screenshot(HWND window, const std::string& name) {
  paintNow(window);
  return linuxcommand::screenshot(window, name, handlingMessages);
}

std::string stillScreenshot(HWND window, const std::string& name) {
  paintNow(window);
  return watched::screenshot(window, name);
}

}  // namespace gui
