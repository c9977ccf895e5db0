#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Control_win.h"

// A tool-tip window of the system's, owned by owner; it shows texts of any
// number of lines and never takes "&" for an access key.
HWND createToolTipWindow(HWND owner);

// A tip that shows a text, which may hold several lines, while the mouse
// rests on one of the controls it has been given.
class TToolTip {
 public:
  explicit TToolTip(TControl& owner);
  ~TToolTip();
  TToolTip(const TToolTip&) = delete;
  TToolTip& operator=(const TToolTip&) = delete;

  HWND Handle() const { return handle; }
  // The text as it was given.
  const std::string& Text() const { return text; }
  // Shows value (in the ANSI code page) over each control given; an empty
  // value shows no tip.
  void SetText(const std::string& value);
  // The same for a text in UTF-8, which only a system that shows Unicode
  // (ShowsUnicode) takes.
  void SetUnicodeText(const std::string& value);
  // Whether tips show Unicode texts: Windows NT does, Windows 95, 98 and ME
  // show their ANSI code page only.
  static bool ShowsUnicode();
  void Add(TControl& control);

 private:
  void setText(const std::string& value, bool unicode);
  void update(HWND control, bool add);

  HWND handle = nullptr;
  HWND owner;
  std::string text;
  std::wstring wideText;  // of a Unicode text
  bool unicode = false;
  std::vector<HWND> controls;
};
