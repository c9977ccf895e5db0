#include "platform/Control_win.h"

#include "platform/Application_win.h"
#include "platform/CancelMode_win.h"
#include "platform/FontHandles_win.h"

namespace {

constexpr const char* ownWindowClass = "TarvexWindow";

void registerOwnClass() {
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ownWindowClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

TControl::~TControl() {
  if (handle) {
    SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
    DestroyWindow(handle);
  }
}

TControl* TControl::fromHandle(HWND window) {
  if (!window) return nullptr;
  const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  if (procedure != windowProc) return nullptr;
  return reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void TControl::create(const CreateArgs& args) {
  registerOwnClass();
  handle = CreateWindowExA(args.exStyle, args.className ? args.className : ownWindowClass, args.text.c_str(),
                           args.style, args.left, args.top, args.width, args.height, args.parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  if (!handle) throw std::runtime_error("CreateWindowEx failed: error " + std::to_string(GetLastError()));
  SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  classProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc)));
  SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), FALSE);
  updateBounds();
}

LRESULT CALLBACK TControl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!control) return DefWindowProcA(window, message, wParam, lParam);
  try {
    if (isMousePress(message)) sendCancelMode(window);
    return control->WndProc(message, wParam, lParam);
  } catch (...) {
    Application().HandleException(std::current_exception());
    return 0;
  }
}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (TControl* child = fromHandle(reinterpret_cast<HWND>(lParam))) {
        child->commandNotify(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TControl* child = fromHandle(item.hwndItem); child && child->drawItem(item)) return TRUE;
      break;
    }
    case WM_MOVE:
    case WM_SIZE:
      updateBounds();
      break;
    default:
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

LRESULT TControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(classProc, handle, message, wParam, lParam);
}

void TControl::updateBounds() {
  GetWindowRect(handle, &bounds);
  if (const HWND parent = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr) {
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  MoveWindow(handle, left, top, width, height, TRUE);
  updateBounds();
}

void TControl::SetFont(const TFont& value) {
  font = value;
  SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), TRUE);
}

int TControl::TextWidth(const std::string& text) const { return textWidth(font, text); }

std::string TControl::Text() const {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(handle)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

void TControl::SetText(const std::string& text) { SetWindowTextA(handle, text.c_str()); }

bool TControl::Visible() const { return IsWindowVisible(handle) != FALSE; }

void TControl::Show() { ShowWindow(handle, SW_SHOW); }

void TControl::Hide() { ShowWindow(handle, SW_HIDE); }

void TControl::Repaint() {
  InvalidateRect(handle, nullptr, TRUE);
  UpdateWindow(handle);
}
