#include "tests/support/FailureEvidence_win.h"

#include <windows.h>

#include <cstdio>
#include <exception>

#include "tests/support/LinuxCommand_win.h"

namespace evidence {
namespace {

std::string classOf(HWND window) {
  char className[256] = {};
  GetClassNameA(window, className, sizeof className);
  return className;
}

// Asked as accessibility tools do, so that controls keeping their own caption answer too.
std::string captionOf(HWND window) {
  char caption[256] = {};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption), SMTO_ABORTIFHUNG, 1000,
                      nullptr);
  return caption;
}

// A window's texts tell what it showed even where another window covers it in the picture.
BOOL CALLBACK listChildText(HWND child, LPARAM lines) {
  const std::string caption = captionOf(child);
  if (!IsWindowVisible(child) || caption.empty()) return TRUE;
  *reinterpret_cast<std::string*>(lines) += "      " + classOf(child) + " \"" + caption + "\"\n";
  return TRUE;
}

BOOL CALLBACK listWindow(HWND window, LPARAM lines) {
  if (!IsWindowVisible(window)) return TRUE;
  const std::string className = classOf(window);
  const std::string caption = captionOf(window);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  RECT place{};
  GetWindowRect(window, &place);
  char line[768];
  std::snprintf(line, sizeof line, "  %p class \"%s\" caption \"%s\" process %lu at %ld,%ld size %ldx%ld%s\n",
                static_cast<void*>(window), className.c_str(), caption.c_str(), static_cast<unsigned long>(process),
                place.left, place.top, place.right - place.left, place.bottom - place.top,
                window == GetForegroundWindow() ? " (foreground)" : "");
  *reinterpret_cast<std::string*>(lines) += line;
  EnumChildWindows(window, listChildText, lines);
  return TRUE;
}

}  // namespace

std::string topLevelWindows() {
  std::string lines;
  EnumWindows(listWindow, reinterpret_cast<LPARAM>(&lines));
  return lines;
}

void record(const std::string& why, const std::string& name) {
  std::string screenFile;
  try {
    screenFile = linuxcommand::screenshot(GetDesktopWindow(), name);
    if (screenFile.empty()) screenFile = "(no artifact folder named)";
  } catch (const std::exception& failure) {
    // The evidence of a failure goes on without its picture.
    screenFile = failure.what();
  }
  std::printf("%s\nTop-level windows:\n%sScreen: %s\n", why.c_str(), topLevelWindows().c_str(), screenFile.c_str());
  std::fflush(stdout);
}

}  // namespace evidence
