#pragma once

#include <windows.h>

#include <string>

struct FileDialogSettings {
  std::string title;
  // Pairs of description and pattern, all separated by "|".
  std::string filter;
  // Added, after a dot, to a name typed without an extension.
  std::string defaultExt;
  bool save = false;
  bool overwritePrompt = false;
  bool hideReadOnly = false;
  bool noReadOnlyReturn = false;
};

// The system's open or save dialog over owner; false on Cancel, else the
// chosen path in fileName (which also gives the name shown first).
bool executeFileDialog(HWND owner, const FileDialogSettings& settings, std::string& fileName);
