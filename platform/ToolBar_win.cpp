#include "platform/ToolBar_win.h"

#include <commctrl.h>

#include <cstring>

#include "platform/Commands_win.h"

namespace {
// The standard file bitmap holds this many images.
constexpr int standardImageCount = 15;
}  // namespace

int standardToolImage(int stdIndex) { return stdIndex; }

int viewToolImage(int viewIndex) { return standardImageCount + viewIndex; }

TToolBar::TToolBar(TControl& parent, int height, int buttonWidth, int buttonHeight) {
  create({.className = TOOLBARCLASSNAMEA,
          .style = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN | CCS_NORESIZE |
                   CCS_NODIVIDER,
          .parent = parent.Handle(),
          .height = height});
  SendMessageA(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(Handle(), TB_LOADIMAGES, IDB_STD_SMALL_COLOR, reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  SendMessageA(Handle(), TB_LOADIMAGES, IDB_VIEW_SMALL_COLOR, reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  SendMessageA(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth, buttonHeight));
  SetAlign(TAlign::alTop);
}

void TToolBar::AddButton(const ToolButtonSettings& settings) {
  buttons.push_back({settings.command, settings.hint});
  TBBUTTON button{};
  button.iBitmap = settings.image;
  button.idCommand = settings.command;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_BUTTON;
  SendMessageA(Handle(), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
}

void TToolBar::AddSeparator() {
  TBBUTTON separator{};
  separator.fsStyle = BTNS_SEP;
  SendMessageA(Handle(), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&separator));
}

const TToolBar::Button* TToolBar::buttonWithCommand(int command) const {
  for (const Button& button : buttons) {
    if (button.command == command) return &button;
  }
  return nullptr;
}

std::string TToolBar::CurrentHint() const {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(Handle(), &point);
  const auto index = static_cast<int>(SendMessageA(Handle(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
  if (index < 0) return Hint();
  TBBUTTON button{};
  SendMessageA(Handle(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
  const Button* found = buttonWithCommand(button.idCommand);
  return found ? found->hint : Hint();
}

bool TToolBar::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if (message == WM_COMMAND) {
    commands::run(LOWORD(wParam));
    return true;
  }
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TBN_GETINFOTIPA) {
    auto& tip = *reinterpret_cast<NMTBGETINFOTIPA*>(lParam);
    if (const Button* button = buttonWithCommand(tip.iItem); button && tip.cchTextMax > 0) {
      const std::size_t length =
          std::min<std::size_t>(button->hint.size(), static_cast<std::size_t>(tip.cchTextMax) - 1);
      std::memcpy(tip.pszText, button->hint.data(), length);
      tip.pszText[length] = '\0';
    }
    return true;
  }
  return false;
}
