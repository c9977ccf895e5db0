#include "platform/MessageBoxes_win.h"

#include <deque>
#include <utility>

#include "platform/Application_win.h"

namespace {
HWND boxOwner() {
  const HWND active = GetActiveWindow();
  if (active) return active;
  const TForm* main = Application().MainForm();
  return main ? main->Handle() : nullptr;
}

struct ErrorBoxes {
  std::deque<std::pair<std::string, std::string>> waiting;
  bool showing = false;
};

ErrorBoxes& errorBoxes() {
  static ErrorBoxes boxes;
  return boxes;
}
}  // namespace

int confirmBox(const std::string& text) {
  switch (MessageBoxA(boxOwner(), text.c_str(), "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return mrYes;
    case IDNO:
      return mrNo;
    default:
      return mrCancel;
  }
}

void errorBox(const std::string& text, const std::string& caption) {
  ErrorBoxes& boxes = errorBoxes();
  boxes.waiting.emplace_back(text, caption);
  if (boxes.showing) return;
  boxes.showing = true;
  while (!boxes.waiting.empty()) {
    const auto [shown, title] = std::move(boxes.waiting.front());
    boxes.waiting.pop_front();
    const HWND owner = boxOwner();
    MessageBoxA(owner, shown.c_str(), title.c_str(), MB_OK | MB_ICONERROR | (owner ? 0 : MB_TASKMODAL));
  }
  boxes.showing = false;
}
