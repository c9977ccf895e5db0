#pragma once

// An open or save dialog of the system.
struct FileDialogSettings {
  const char* title = "";
  // Pairs of description and pattern, all separated by "|".
  const char* filter = "";
  // Added, after a dot, to a name typed without an extension.
  const char* defaultExt = "";
  // A save dialog; otherwise an open dialog.
  bool save = false;
  bool overwritePrompt = false;
  bool hideReadOnly = false;
  bool noReadOnlyReturn = false;
};
