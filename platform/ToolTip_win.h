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
  const std::string& Text() const { return text; }
  // Shows value over each control given; an empty value shows no tip.
  void SetText(const std::string& value);
  void Add(TControl& control);

 private:
  void update(HWND control, bool add);

  HWND handle = nullptr;
  HWND owner;
  std::string text;
  std::vector<HWND> controls;
};
