#pragma once

#include "platform/Control_win.h"

// A plain area that holds other controls; an etched panel (raised inner,
// lowered outer bevel) has a groove round its edge.
class TPanel : public TControl {
 public:
  explicit TPanel(TControl& parent, bool etched = false);

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool etched;
};
