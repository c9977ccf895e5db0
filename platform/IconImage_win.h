#pragma once

#include "platform/Control_win.h"

// A picture that shows an icon stretched to the control's size.
class TIconImage : public TControl {
 public:
  TIconImage(TControl& parent, int left, int top, int width, int height);

  void SetIcon(HICON icon);
};
