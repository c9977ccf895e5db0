/*
 * Registers controls with one tool tip window, which this object destroys at its end.
 */
#include "platform/HintPopups_win.h"

#include <commctrl.h>

#include "platform/ToolTip_win.h"

THintPopups::THintPopups(TControl& ownerControl)
    : handle(createToolTipWindow(ownerControl.Handle())), owner(ownerControl.Handle()) {}

THintPopups::~THintPopups() { DestroyWindow(handle); }

void THintPopups::Add(TControl& control) {
  std::string text = control.Hint();
  TOOLINFOA tool{};
  // The size without lpReserved, which older common controls also accept.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tip subclasses the control, so no mouse messages need relaying.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  // The tip keeps a copy of the text.
  tool.lpszText = text.data();
  SendMessageA(handle, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
