#pragma once

#include <windows.h>

#include "platform/Control_win.h"

// Shows the hint of each control given to it in a pop-up beside the pointer
// while the pointer rests on the control, as tool-bar buttons show theirs.
class THintPopups {
 public:
  explicit THintPopups(TControl& owner);
  ~THintPopups();
  THintPopups(const THintPopups&) = delete;
  THintPopups& operator=(const THintPopups&) = delete;

  HWND Handle() const { return handle; }
  // Takes the control's hint as it is now.
  void Add(TControl& control);

 private:
  HWND handle;
  HWND owner;
};
