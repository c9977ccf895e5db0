#include "tests/support/DialogWatcher_win.h"

#include <gtest/gtest.h>

#include "tests/support/FailureEvidence_win.h"
#include "tests/support/GuiDriver_win.h"
#include "tests/support/LinuxCommand_win.h"

namespace {

// How long an answered window may stay up.
constexpr DWORD answeredWindowGoesMs = 10000;

bool gone(HWND window) { return !IsWindow(window) || !IsWindowVisible(window); }

}  // namespace

DialogWatcher::DialogWatcher(std::string caption, std::function<void(HWND)> act, DWORD waitMs)
    : waitMs(waitMs), watcher([this, caption = std::move(caption), act = std::move(act), waitMs] {
        watch(caption, act, waitMs);
        ended = true;
      }) {}

DialogWatcher::~DialogWatcher() { Finished(); }

bool DialogWatcher::Finished() {
  // The input that brings the window up is handled on this thread: it goes on handling messages.
  gui::pumpUntil([this] { return ended.load(); }, waitMs + answeredWindowGoesMs + 30000);
  if (watcher.joinable()) watcher.join();
  return found;
}

void DialogWatcher::watch(const std::string& caption, const std::function<void(HWND)>& act, DWORD waitMs) {
  HWND window = nullptr;
  const bool up = watched::waitFor(
      [&] {
        window = FindWindowA(nullptr, caption.c_str());
        return window && watched::isUp(window) && watched::hasFocus(window);
      },
      waitMs);
  if (!up) return;
  act(window);
  found = true;
  if (watched::waitFor([&] { return gone(window); }, answeredWindowGoesMs)) return;
  ADD_FAILURE() << "\"" << caption << "\" was still up " << answeredWindowGoesMs << " ms after it was answered";
  evidence::record("\"" + caption + "\" stayed up:", "stayed-up-" + caption);
  PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  PostMessageA(window, WM_CLOSE, 0, 0);
}

namespace watched {

bool waitFor(const std::function<bool()>& done, DWORD timeoutMs) {
  for (const DWORD start = GetTickCount(); !done(); Sleep(20)) {
    if (GetTickCount() - start >= timeoutMs) return false;
  }
  return true;
}

bool isUp(HWND window) {
  if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process != GetCurrentProcessId() || !GetUpdateRect(window, nullptr, FALSE);
}

bool hasFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return false;
  return info.hwndFocus == window || IsChild(window, info.hwndFocus) || (!info.hwndFocus && info.hwndActive == window);
}

HWND openMenu() {
  for (HWND menu = FindWindowA("#32768", nullptr); menu; menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(menu, &process);
    if (process == GetCurrentProcessId() && isUp(menu)) return menu;
  }
  return nullptr;
}

void runLinux(const std::string& commandLine) { linuxcommand::run(commandLine); }

void click(HWND window) {
  const linuxcommand::Click click = linuxcommand::clickInTheMiddleOf(window);
  Sleep(click.waitMs);
  runLinux(click.command);
  linuxcommand::clicked(click);
}

void clickControl(HWND dialog, int id) { click(GetDlgItem(dialog, id)); }

std::string screenshot(HWND window, const std::string& name) { return linuxcommand::screenshot(window, name); }

std::string controlText(HWND dialog, int id) {
  char text[1024] = {};
  SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace watched
