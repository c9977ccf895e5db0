#include "setup/Licence_win.h"

#include <optional>
#include <utility>

#include "setup/LicenceText.h"
#include "setup/RunInf_win.h"
#include "setup/SetupTexts.h"

namespace setup {

namespace {

constexpr const char* className = "TABox";
constexpr int clientWidth = 472;
constexpr int clientHeight = 254;
// "I agree" has IDOK, so Enter presses it; no control has IDCANCEL.
constexpr int agreeButtonId = IDOK;
constexpr int cancelButtonId = 100;
constexpr int memoId = 101;
constexpr int labelId = 102;

std::optional<std::string> readWholeFile(const char* name) {
  const HANDLE file =
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

void registerClass(WNDPROC procedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExA(&windowClass);
}

// The licence text answers the dialog manager's question as a multi-line
// text box does, but without Tab: Tab leaves it for the buttons.
LRESULT CALLBACK licenceTextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_USERDATA));
  LRESULT result = CallWindowProcA(original, window, message, wParam, lParam);
  if (message == WM_GETDLGCODE && wParam == VK_TAB) result &= ~(DLGC_WANTTAB | DLGC_WANTALLKEYS);
  return result;
}

bool isEscape(const MSG& message) {
  return (message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR) &&
         message.wParam == VK_ESCAPE;
}

}  // namespace

TABox::TABox(std::string applicationTitle) : applicationTitle_(std::move(applicationTitle)) {
  registerClass(&WindowProc);
  // The dialog font of the design: 8-point MS Sans Serif.
  font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  window_ = CreateWindowExA(exStyle, className, "Licence", style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);

  Memo1_ = AddControl("EDIT", "Please read the file LICENCE.TXT that comes with your package",
                      WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, {8, 8, 457, 185}, memoId,
                      WS_EX_CLIENTEDGE);
  SetWindowLongPtrA(Memo1_, GWLP_USERDATA,
                    SetWindowLongPtrA(Memo1_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&licenceTextProcedure)));
  AddControl("STATIC", "To continue with this installation, you must agree to all terms of this licence agreement",
             SS_LEFT | SS_NOPREFIX, {8, 200, 402, 13}, labelId);
  agreeButton_ = AddControl("BUTTON", "I agree", WS_TABSTOP | BS_DEFPUSHBUTTON, {152, 224, 78, 25}, agreeButtonId);
  cancelButton_ = AddControl("BUTTON", "&Cancel", WS_TABSTOP | BS_PUSHBUTTON, {241, 224, 78, 25}, cancelButtonId);
  FormCreate();
}

TABox::~TABox() {
  if (window_) DestroyWindow(window_);
  DeleteObject(font_);
}

HWND TABox::AddControl(const char* controlClass, const char* text, DWORD style, Place place, int id, DWORD exStyle) {
  const HWND control =
      CreateWindowExA(exStyle, controlClass, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.width,
                      place.height, window_, reinterpret_cast<HMENU>(INT_PTR{id}), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

// An unreadable licence is reported as the framework reports a failed load;
// the window then opens with its design text and caption.
void TABox::FormCreate() {
  const std::optional<std::string> licence = readWholeFile(licenceFileName);
  if (!licence) {
    MessageBoxA(nullptr, licenceOpenFailedText().c_str(), applicationTitle_.c_str(), MB_ICONERROR | MB_OK);
    return;
  }
  SetWindowTextA(Memo1_, licenceBoxText(*licence).c_str());
  SetWindowTextA(window_, applicationTitle_.c_str());
}

void TABox::Run() {
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetFocus(agreeButton_);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Neither button answers to Escape, and the text box must not close the window on it.
    if (isEscape(message)) continue;
    if (IsDialogMessageA(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void TABox::agreeButtonClick() {
  ShowWindow(window_, SW_HIDE);
  installInf();
  DestroyWindow(window_);
}

void TABox::cancelButtonClick() { DestroyWindow(window_); }

LRESULT TABox::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == agreeButtonId) agreeButtonClick();
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == cancelButtonId) cancelButtonClick();
      return 0;
    case DM_GETDEFID: {
      // Enter presses the button that has the focus, else "I agree".
      const HWND focus = GetFocus();
      return MAKELRESULT(focus == cancelButton_ ? cancelButtonId : agreeButtonId, DC_HASDEFID);
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == cancelButton_) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The read-only text box keeps the window colour of a text box.
      if (reinterpret_cast<HWND>(lParam) == Memo1_) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(1);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TABox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* box = reinterpret_cast<TABox*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!box) return DefWindowProcA(window, message, wParam, lParam);
  return box->HandleMessage(window, message, wParam, lParam);
}

}  // namespace setup
