#pragma once

#include "platform/Control_win.h"

// A status bar with one simple panel, its text repainted at once.
class TStatusBar : public TControl {
 public:
  TStatusBar(TControl& parent, int height);

  const std::string& SimpleText() const { return simpleText; }
  void SetSimpleText(const std::string& value);

 private:
  std::string simpleText;
};
