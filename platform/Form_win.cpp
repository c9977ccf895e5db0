#include "platform/Form_win.h"

#include "platform/Application_win.h"
#include "platform/BitBtn_win.h"
#include "platform/Commands_win.h"
#include "platform/MenuHelpKey_win.h"

namespace {

// The top-level window that window is part of (GetAncestor's GA_ROOT, which
// Windows 95 and NT 4 lack).
HWND rootWindowOf(HWND window) {
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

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
  DWORD exStyle = WS_EX_CONTROLPARENT;
  if (settings.formStyle == TFormStyle::fsStayOnTop) exStyle |= WS_EX_TOPMOST;
  if (settings.borderStyle == TFormBorderStyle::bsDialog) exStyle |= WS_EX_DLGMODALFRAME;
  // Windows shows the help button only on a window without minimise and maximise boxes.
  if ((settings.borderIcons & biHelp) && !(settings.borderIcons & (biMinimize | biMaximize))) {
    exStyle |= WS_EX_CONTEXTHELP;
  }
  return exStyle;
}

}  // namespace

TForm::TForm(const FormSettings& settings)
    : minTrackWidth(settings.minTrackWidth),
      minTrackHeight(settings.minTrackHeight),
      position(settings.position),
      designedClientWidth(settings.clientWidth),
      designedClientHeight(settings.clientHeight) {
  const DWORD style = windowStyle(settings);
  const DWORD exStyle = windowExStyle(settings);
  RECT frame{0, 0, settings.clientWidth, settings.clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  create({.style = style,
          .exStyle = exStyle,
          .parent = settings.owner ? settings.owner->Handle() : nullptr,
          .left = settings.left,
          .top = settings.top,
          .width = frame.right - frame.left,
          .height = frame.bottom - frame.top,
          .text = settings.caption});
  SetFont(settings.font);
  SetHelpContext(settings.helpContext);
}

TForm::~TForm() {
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
  // The menu goes with the window, which still answers as a form meanwhile.
  DestroyHandle();
}

void TForm::Show() {
  // Only the first showing centres, so a form the user has moved stays put when shown again.
  if (!shownBefore && position == TPosition::poScreenCenter) centre();
  shownBefore = true;
  TControl::Show();
}

void TForm::centre() {
  SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(),
            Height());
}

void TForm::RestoreDesignedSize() {
  RECT frame{0, 0, designedClientWidth, designedClientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), GetMenu(Handle()) != nullptr,
                     static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
  SetBounds(Left(), Top(), frame.right - frame.left, frame.bottom - frame.top);
}

TWindowState TForm::WindowState() const { return state; }

void TForm::SetWindowState(TWindowState value) {
  state = value;
  // A hidden form only remembers the state; showCommand applies it at the next Show.
  if (Visible()) ShowWindow(Handle(), showCommand());
}

int TForm::showCommand() const {
  switch (state) {
    case TWindowState::wsMaximized:
      return SW_SHOWMAXIMIZED;
    case TWindowState::wsMinimized:
      return SW_SHOWMINIMIZED;
    case TWindowState::wsNormal:
      break;
  }
  // SW_RESTORE brings a visible form back from maximised or minimised; a hidden one only needs
  // showing.
  return Visible() ? SW_RESTORE : SW_SHOW;
}

TMainMenu& TForm::Menu() {
  // The window has no bar until the first item is added, as only a change makes TMainMenu build
  // one.
  if (!menu) menu = std::make_unique<TMainMenu>(Handle());
  return *menu;
}

bool TForm::TranslateShortCut(MSG& message) {
  return menu && menu->Accelerators() && TranslateAcceleratorA(Handle(), menu->Accelerators(), &message);
}

TForm* TForm::containing(HWND window) { return dynamic_cast<TForm*>(fromHandle(rootWindowOf(window))); }

TControl* TForm::ActiveControl() const {
  const HWND focus = GetFocus();
  if (!focus || rootWindowOf(focus) != Handle()) return nullptr;
  return fromHandle(focus);
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  // caNone keeps the form open even though OnCloseQuery agreed.
  if (action == TCloseAction::caNone) return;
  if (modal) {
    // A result already set, say by a button, is kept; without one the wait in ShowModal ends as
    // mrCancel.
    if (modalResult == mrNone) modalResult = mrCancel;
  } else if (Application().MainForm() == this) {
    Application().Terminate();
  }
  Hide();
}

int TForm::ShowModal() {
  const HWND owner = GetWindow(Handle(), GW_OWNER);
  if (owner) EnableWindow(owner, FALSE);
  modal = true;
  // Cleared before showing, or the result of the last run would end the loop at once.
  modalResult = mrNone;
  Show();
  SetForegroundWindow(Handle());
  while (modalResult == mrNone && Visible() && !Application().Terminated()) Application().HandleMessage();
  modal = false;
  if (owner) {
    // The owner is enabled before the form hides: Windows can't activate a disabled window and
    // could bring another program's window forward.
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
  Hide();
  return modalResult;
}

void TForm::rememberFocus() {
  const HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus)) focusedControl = focus;
}

bool TForm::restoreFocus() {
  if (!focusedControl || !IsWindow(focusedControl) || !IsChild(Handle(), focusedControl) ||
      !IsWindowVisible(focusedControl) || !IsWindowEnabled(focusedControl)) {
    return false;
  }
  ::SetFocus(focusedControl);
  return true;
}

bool TForm::dialogKey(WPARAM key) {
  for (TBitBtn* button : buttons) {
    // Any key other than Enter counts as Esc, so callers should pass just these two.
    const bool answers = key == VK_RETURN ? button->Default() : button->Cancel();
    if (answers && button->Visible() && IsWindowEnabled(button->Handle())) {
      button->Click();
      return true;
    }
  }
  return false;
}

void TForm::menuSelect(WPARAM wParam, LPARAM lParam) {
  const auto menuHandle = reinterpret_cast<HMENU>(lParam);
  const UINT flags = HIWORD(wParam);
  if (flags == 0xFFFF && !menuHandle) {
    selectedMenuItem = nullptr;
    Application().SetHint("");
    return;
  }
  TMenuItem* item = nullptr;
  if (menu) {
    // For an item that opens a submenu the low word is its position, otherwise its command id.
    item = (flags & MF_POPUP) ? menu->Items().FindPopupItem(menuHandle, LOWORD(wParam))
                              : menu->Items().FindCommand(LOWORD(wParam));
  }
  selectedMenuItem = item;
  Application().SetHint(item ? item->Hint() : std::string());
}

void TForm::controlHelp(const HELPINFO& info) {
  if (info.iContextType != HELPINFO_WINDOW || !OnControlHelp) return;
  int context = 0;
  // With 0 on the control and 120 on its parent, the loop stops at 120; if no ancestor has a
  // topic, no event is raised.
  for (const TControl* control = fromHandle(static_cast<HWND>(info.hItemHandle)); control && context == 0;
       control = control->Parent()) {
    context = control->HelpContext();
  }
  if (context != 0) OnControlHelp(this, context);
}

void TForm::minMaxInfo(MINMAXINFO& info) const {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (minTrackWidth > 0) info.ptMinTrackSize.x = minTrackWidth;
  if (minTrackHeight > 0) info.ptMinTrackSize.y = minTrackHeight;
  // Maximised, the form takes the whole primary screen from its top left corner, and dragging
  // can't make it larger than that.
  info.ptMaxSize = {screenWidth, screenHeight};
  info.ptMaxTrackSize = {screenWidth, screenHeight};
  info.ptMaxPosition = {0, 0};
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      // Back from a dialog or a message box, the keyboard is where it was.
      if (LOWORD(wParam) == WA_INACTIVE) {
        rememberFocus();
      } else if (!HIWORD(wParam) && restoreFocus()) {
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (restoreFocus()) return 0;
      break;
    case WM_QUERYENDSESSION: {
      bool canClose = true;
      if (OnCloseQuery) OnCloseQuery(this, canClose);
      return canClose;
    }
    case WM_HELP:
      controlHelp(*reinterpret_cast<const HELPINFO*>(lParam));
      return TRUE;
    case WM_ENDSESSION:
      if (wParam && OnEndSession) OnEndSession(this);
      return 0;
    case WM_COMMAND:
      // Menus and shortcut keys: no window sent them.
      if (lParam == 0 && commands::run(LOWORD(wParam))) return 0;
      break;
    case WM_MENUSELECT:
      menuSelect(wParam, lParam);
      return 0;
    case WM_ENTERMENULOOP:
      menuOpen = true;
      watchMenuHelpKey([this] {
        if (!OnMenuHelp) return false;
        OnMenuHelp(this);
        return true;
      });
      break;
    case WM_EXITMENULOOP:
      menuOpen = false;
      watchMenuHelpKey({});
      break;
    case WM_GETMINMAXINFO:
      minMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_SIZE: {
      if (wParam == SIZE_MAXIMIZED) state = TWindowState::wsMaximized;
      if (wParam == SIZE_MINIMIZED) state = TWindowState::wsMinimized;
      if (wParam == SIZE_RESTORED) state = TWindowState::wsNormal;
      const LRESULT result = TControl::WndProc(message, wParam, lParam);
      if (OnResize) OnResize(this);
      return result;
    }
    default:
      break;
  }
  return TControl::WndProc(message, wParam, lParam);
}
