#pragma once

#include "platform/Control_win.h"

// A plain area without a border that holds other controls.
class TPanel : public TControl {
 public:
  explicit TPanel(TControl& parent);
};
