#include "platform/Screens_win.h"

#include "basics/SystemFunction_win.h"

namespace {

using MonitorFromWindowFunction = HMONITOR(WINAPI*)(HWND, DWORD);
using GetMonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using EnumDisplayMonitorsFunction = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);

struct MonitorFunctions {
  MonitorFromWindowFunction monitorFromWindow;
  GetMonitorInfoFunction getMonitorInfo;
  EnumDisplayMonitorsFunction enumDisplayMonitors;

  bool present() const { return monitorFromWindow && getMonitorInfo && enumDisplayMonitors; }
};

const MonitorFunctions& monitorFunctions() {
  static const MonitorFunctions functions{
      systemFunction<MonitorFromWindowFunction>("user32.dll", "MonitorFromWindow"),
      systemFunction<GetMonitorInfoFunction>("user32.dll", "GetMonitorInfoA"),
      systemFunction<EnumDisplayMonitorsFunction>("user32.dll", "EnumDisplayMonitors")};
  return functions;
}

// The one screen of a system without monitor functions.
ScreenArea onlyScreen() {
  ScreenArea screen{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, {}};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen.work, 0)) screen.work = screen.whole;
  return screen;
}

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitorFunctions().getMonitorInfo(monitor, &info))
    reinterpret_cast<std::vector<RECT>*>(areas)->push_back(info.rcWork);
  return TRUE;
}

}  // namespace

std::vector<RECT> workAreas() {
  if (!monitorFunctions().present()) return {onlyScreen().work};
  std::vector<RECT> areas;
  monitorFunctions().enumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

ScreenArea screenOf(HWND window) {
  const MonitorFunctions& functions = monitorFunctions();
  if (!functions.present()) return onlyScreen();
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!functions.getMonitorInfo(functions.monitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    return onlyScreen();
  }
  return {info.rcMonitor, info.rcWork};
}
