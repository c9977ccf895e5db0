#pragma once

#include "platform/Control_win.h"

struct CheckBoxSettings {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string caption;
  std::string hint;
  int helpContext = 0;
};

// A check box; OnClick hears every change of its state, by the user or by code.
class TCheckBox : public TControl {
 public:
  TCheckBox(TControl& parent, const CheckBoxSettings& settings);

  bool Checked() const { return checked; }
  void SetChecked(bool value);
  TNotifyEvent OnClick;

  void commandNotify(WORD code) override;

 private:
  bool checked = false;
};
