#include "platform/Helpers_win.h"

#include <stdexcept>
#include <string>

#include "platform/FontHandles_win.h"
#include "platform/SolidBrushes_win.h"

TShiftState keyShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

void DiscardPendingMessage(HWND window, UINT message) {
  MSG removed;
  if (PeekMessageA(&removed, window, message, message, PM_REMOVE) && removed.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(removed.wParam));
  }
}

HBRUSH controlColors(HDC dc, TColor text, TColor background) {
  SetTextColor(dc, colorRef(text));
  SetBkColor(dc, colorRef(background));
  return solidBrush(colorRef(background));
}

const char* registerSuperclass(const char* baseClass, const char* name, UINT classStyle) {
  WNDCLASSA existing{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), name, &existing)) return name;
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(nullptr, baseClass, &windowClass)) {
    throw std::runtime_error(std::string("no window class ") + baseClass);
  }
  windowClass.style |= classStyle;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = name;
  if (!RegisterClassA(&windowClass)) throw std::runtime_error(std::string("cannot register ") + name);
  return name;
}
