#pragma once

#include <windows.h>

#include <string>

#include "basics/FileDialogSettings.h"

// The system's open or save dialog over owner; false on Cancel, else the
// chosen path in fileName (which also gives the name shown first).
bool executeFileDialog(HWND owner, const FileDialogSettings& settings, std::string& fileName);
