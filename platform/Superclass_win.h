#pragma once

#include <windows.h>

// Registers, once, a window class that behaves as the system class baseClass
// but adds classStyle (CS_SAVEBITS, for example); returns its name.
const char* registerSuperclass(const char* baseClass, const char* name, UINT classStyle);
