#include "platform/Application_win.h"

#include <stdexcept>

#include "platform/Form_win.h"
#include "platform/MessageBoxes_win.h"

TApplication& Application() {
  static TApplication application;
  return application;
}

TApplication::TApplication() : queue(std::make_unique<MessageQueue>()) {}

TApplication::~TApplication() = default;

HICON TApplication::Icon() const {
  static const HICON icon = [] {
    const HICON own = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    return own ? own : LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
  }();
  return icon;
}

void TApplication::Run() {
  while (!terminated) HandleMessage();
  // The quit request has done its work; left queued, it would close at once
  // any box the program shows while it ends.
  MSG quit;
  PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void TApplication::Terminate() {
  if (terminated) return;
  terminated = true;
  PostQuitMessage(0);
}

void TApplication::HandleMessage() {
  MSG message;
  const BOOL result = GetMessageA(&message, nullptr, 0, 0);
  if (result == 0) {
    terminated = true;
  } else if (result > 0) {
    handle(message);
  }
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated = true;
      return;
    }
    handle(message);
  }
}

void TApplication::handle(MSG& message) {
  bool handled = false;
  if (OnMessage) OnMessage(message, handled);
  if (handled || isDialogKey(message)) return;
  if (mainForm && mainForm->Handle() && mainForm->TranslateShortCut(message)) return;
  if (isDialogMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

bool TApplication::isDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)) {
    return false;
  }
  // A control that takes Enter and Esc itself (a cell editor, for example) keeps them.
  const LRESULT wanted = SendMessageA(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  if (wanted & DLGC_WANTALLKEYS) return false;
  TForm* form = TForm::containing(message.hwnd);
  return form && form->dialogKey(message.wParam);
}

bool TApplication::isDialogMessage(MSG& message) {
  // Tab between controls and Alt + access key, for the form the message is in.
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd) return false;
  TForm* form = TForm::containing(message.hwnd);
  return form && IsDialogMessageA(form->Handle(), &message);
}

void TApplication::SetHint(const std::string& value) {
  if (value == hint) return;
  hint = value;
  if (OnHint) OnHint(this);
}

void TApplication::SetHintFrom(const TControl* control) {
  std::string text;
  for (; control && text.empty(); control = control->Parent()) text = control->CurrentHint();
  SetHint(text);
}

void TApplication::HandleException(const std::exception_ptr& error) {
  std::string text = "Unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    text = known.what();
  } catch (...) {
  }
  ShowError(text);
}

void TApplication::ShowError(const std::string& text) {
  queue->post([this, text] { errorBox(text, title); });
}
