#include "platform/Superclass_win.h"

#include <stdexcept>
#include <string>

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
