/*
 * Builds the modifier set from GetKeyState, whose result is negative while a key is down.
 */
#include "platform/KeyShift_win.h"

#include <windows.h>

TShiftState keyShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}
