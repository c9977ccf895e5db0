#include "platform/MessageBoxes_win.h"

#include "platform/Application_win.h"

namespace {
HWND boxOwner() {
  const HWND active = GetActiveWindow();
  if (active) return active;
  const TForm* main = Application().MainForm();
  return main ? main->Handle() : nullptr;
}
}  // namespace

int confirmBox(const std::string& text) {
  switch (MessageBoxA(boxOwner(), text.c_str(), "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return mrYes;
    case IDNO: return mrNo;
    default: return mrCancel;
  }
}

void errorBox(const std::string& text) { MessageBoxA(boxOwner(), text.c_str(), "Error", MB_OK | MB_ICONERROR); }
