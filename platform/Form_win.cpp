#include "platform/Form_win.h"

#include "platform/BitBtn_win.h"

namespace {

DWORD windowStyle(const FormSettings& settings) {
  DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
  if (settings.borderIcons & biSystemMenu) style |= WS_SYSMENU;
  switch (settings.borderStyle) {
    case TFormBorderStyle::bsSizeable:
      style |= WS_THICKFRAME;
      if (settings.borderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (settings.borderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
      break;
    case TFormBorderStyle::bsSingle:
      style |= WS_BORDER;
      if (settings.borderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (settings.borderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
      break;
    case TFormBorderStyle::bsDialog:
      style |= WS_DLGFRAME;
      break;
  }
  return style;
}

DWORD windowExStyle(const FormSettings& settings) {
  DWORD exStyle = 0;
  if (settings.formStyle == TFormStyle::fsStayOnTop) exStyle |= WS_EX_TOPMOST;
  if (settings.borderStyle == TFormBorderStyle::bsDialog) exStyle |= WS_EX_DLGMODALFRAME;
  if ((settings.borderIcons & biHelp) && !(settings.borderIcons & (biMinimize | biMaximize))) {
    exStyle |= WS_EX_CONTEXTHELP;
  }
  return exStyle;
}

}  // namespace

TForm::TForm(const FormSettings& settings) {
  const DWORD style = windowStyle(settings);
  const DWORD exStyle = windowExStyle(settings);
  RECT frame{0, 0, settings.clientWidth, settings.clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  int left = settings.left;
  int top = settings.top;
  if (settings.position == TPosition::poScreenCenter) {
    left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  create({nullptr, style, exStyle, nullptr, left, top, width, height, settings.caption});
  SetFont(settings.font);
}

int TForm::ClientWidth() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return client.right;
}

int TForm::ClientHeight() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return client.bottom;
}

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(action);
  if (action == TCloseAction::caHide) Hide();
}

bool TForm::dialogKey(WPARAM key) {
  for (TBitBtn* button : buttons) {
    const bool answers = key == VK_RETURN ? button->Default() : button->Cancel();
    if (answers && button->Visible() && IsWindowEnabled(button->Handle())) {
      button->Click();
      return true;
    }
  }
  return false;
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    Close();
    return 0;
  }
  return TControl::WndProc(message, wParam, lParam);
}
