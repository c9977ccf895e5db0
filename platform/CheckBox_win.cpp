#include "platform/CheckBox_win.h"

TCheckBox::TCheckBox(TControl& parent, const CheckBoxSettings& settings) {
  create({.className = "BUTTON",
          .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX,
          .parent = parent.Handle(),
          .left = settings.left,
          .top = settings.top,
          .width = settings.width,
          .height = settings.height,
          .text = settings.caption});
  SetFont(parent.Font());
  SetHint(settings.hint);
  SetHelpContext(settings.helpContext);
}

void TCheckBox::SetChecked(bool value) {
  if (value == checked) return;
  checked = value;
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick(this);
}

void TCheckBox::commandNotify(WORD code) {
  if (code == BN_CLICKED) SetChecked(!checked);
}
