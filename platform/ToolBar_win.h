#pragma once

#include <string>
#include <vector>

#include "platform/Control_win.h"

// Images of the system's standard tool-bar bitmaps: the file set first,
// the view set after it.
int standardToolImage(int stdIndex);
int viewToolImage(int viewIndex);

struct ToolButtonSettings {
  std::string hint;
  int image = 0;
  // The id of the window's command the button runs (see TCommandTable).
  int command = 0;
};

// A flat tool bar of image buttons with tool tips. A button's click goes
// through the common command path; its hint shows while the pointer is on it.
class TToolBar : public TControl {
 public:
  TToolBar(TControl& parent, int height, int buttonWidth, int buttonHeight);

  // Adds a button at the end.
  void AddButton(const ToolButtonSettings& settings);
  void AddSeparator();

  std::string CurrentHint() const override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  struct Button {
    int command;
    std::string hint;
  };
  const Button* buttonWithCommand(int command) const;

  std::vector<Button> buttons;
};
