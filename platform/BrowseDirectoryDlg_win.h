#pragma once

#include <string>

#include "platform/Control_win.h"

struct BrowseDirectorySettings {
  // The dialog window's caption.
  std::string caption;
  // The instruction above the folder tree.
  std::string title;
  // Only folders of the file system can be chosen.
  bool directoriesOnly = false;
  // The status line shows the folder selected at the moment.
  bool showSelectionInStatus = true;
};

// The shell's folder browser, rooted at the desktop and opened at Selection.
class TBrowseDirectoryDlg {
 public:
  explicit TBrowseDirectoryDlg(const BrowseDirectorySettings& settings) : settings(settings) {}

  const std::string& Selection() const { return selection; }
  void SetSelection(const std::string& value) { selection = value; }

  // True when the user chose a folder with a path; Selection holds it then.
  bool Execute(const TControl* owner);

 private:
  static int CALLBACK callback(HWND dialog, UINT message, LPARAM param, LPARAM data);

  BrowseDirectorySettings settings;
  std::string selection;
};
