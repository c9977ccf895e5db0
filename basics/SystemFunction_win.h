#pragma once

#include <windows.h>

#include <string>

// A function that only some of the Windows versions the program runs on
// have, looked up at run time so that the program still loads on the others
// (a missing import stops the loader before the program starts). Null where
// this Windows lacks it. library is a system library's file name; one the
// program has not loaded yet is loaded from the system folder, never from
// the program's own.
template <typename Function>
Function systemFunction(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  if (!module) {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    module = LoadLibraryA((std::string(folder, length) + "\\" + library).c_str());
    if (!module) return nullptr;
  }
  // Through a plain function pointer, as the cast between function types is meant.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
