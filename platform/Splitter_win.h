#pragma once

#include <optional>

#include "platform/Control_win.h"

// A bar the user drags to change the height of the top-aligned control
// above it; the controls aligned after it follow.
class TSplitter : public TControl {
 public:
  // The bar is thickness pixels high; resized keeps at least minSize pixels.
  TSplitter(TControl& parent, TControl& resized, int thickness, int minSize);

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void drag(int pointerY);
  // The screen row of a mouse message's position.
  int screenY(LPARAM mousePosition) const;

  TControl& resized;
  int minSize;
  // Where the drag began (screen y) and the height resized had then.
  std::optional<std::pair<int, int>> dragStart;
};
