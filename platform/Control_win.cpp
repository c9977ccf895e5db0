#include "platform/Control_win.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Application_win.h"
#include "platform/CancelMode_win.h"
#include "platform/FontHandles_win.h"

namespace {

constexpr const char* ownWindowClass = "TarvexWindow";
// The property that leads from a window handle to its object; it survives
// any subclassing comctl32 or others put on top of ours.
constexpr const char* objectProperty = "TarvexControl";
// Child-window ids; the low ones are left to dialog conventions (IDOK...).
int nextChildId = 100;

void registerOwnClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = Application().Icon();
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ownWindowClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
}

// The window a parent's notification is about, or null.
HWND notifyingChild(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
      return wParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

TControl::~TControl() {
  if (handle) {
    // The derived object is gone: the window's last messages go to its class.
    destroying = true;
    DestroyWindow(handle);
  }
  for (TControl* child : children) child->parent = nullptr;
  if (parent) std::erase(parent->children, this);
}

TControl* TControl::fromHandle(HWND window) {
  return window ? static_cast<TControl*>(GetPropA(window, objectProperty)) : nullptr;
}

void TControl::create(const CreateArgs& args) {
  registerOwnClass(ownClassProc);
  systemClass = args.className != nullptr;
  parent = fromHandle(args.parent);
  if (parent) parent->children.push_back(this);
  const bool child = (args.style & WS_CHILD) != 0;
  if (child) id = nextChildId++;
  const HWND created = CreateWindowExA(args.exStyle, systemClass ? args.className : ownWindowClass, args.text.c_str(),
                                       args.style, args.left, args.top, args.width, args.height, args.parent,
                                       child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr,
                                       GetModuleHandleA(nullptr), this);
  if (!created) throw std::runtime_error("CreateWindowEx failed: error " + std::to_string(GetLastError()));
  if (systemClass) bind(created);
  SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), FALSE);
  updateBounds();
}

void TControl::bind(HWND window) {
  handle = window;
  SetPropA(window, objectProperty, this);
  if (systemClass) {
    classProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemClassProc)));
  }
}

void TControl::unbind() {
  RemovePropA(handle, objectProperty);
  handle = nullptr;
}

LRESULT CALLBACK TControl::ownClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* control = static_cast<TControl*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (control) control->bind(window);
  }
  TControl* control = fromHandle(window);
  return control ? control->dispatch(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TControl::systemClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TControl* control = fromHandle(window);
  return control ? control->dispatch(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT TControl::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    // The class cleans up after itself first; then the object lets go.
    const LRESULT result = DefaultHandler(message, wParam, lParam);
    unbind();
    return result;
  }
  if (destroying) return DefaultHandler(message, wParam, lParam);
  try {
    if (isMousePress(message)) sendCancelMode(handle);
    if (message == WM_MOUSEMOVE) Application().SetHintFrom(this);
    return WndProc(message, wParam, lParam);
  } catch (...) {
    // Painting again would fail again: one error box, not one per repaint.
    if (message == WM_PAINT) ValidateRect(handle, nullptr);
    Application().HandleException(std::current_exception());
    return 0;
  }
}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (reflectToChild(message, wParam, lParam, result)) return result;
  if (message == WM_MOVE || message == WM_SIZE) {
    updateBounds();
    if (message == WM_SIZE) Realign();
  }
  return DefaultHandler(message, wParam, lParam);
}

bool TControl::reflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const HWND childWindow = notifyingChild(message, wParam, lParam);
  if (!childWindow || childWindow == handle) return false;
  TControl* child = fromHandle(childWindow);
  return child && child->Reflected(message, wParam, lParam, result);
}

bool TControl::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      commandNotify(HIWORD(wParam));
      result = 0;
      return true;
    case WM_DRAWITEM:
      result = TRUE;
      return drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    default:
      return false;
  }
}

LRESULT TControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(classProc, handle, message, wParam, lParam);
}

void TControl::DestroyHandle() {
  if (handle) DestroyWindow(handle);
}

void TControl::updateBounds() {
  GetWindowRect(handle, &bounds);
  if (const HWND parentWindow = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr) {
    MapWindowPoints(HWND_DESKTOP, parentWindow, reinterpret_cast<POINT*>(&bounds), 2);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  MoveWindow(handle, left, top, width, height, TRUE);
  updateBounds();
}

int TControl::ClientWidth() const {
  RECT client{};
  GetClientRect(handle, &client);
  return client.right;
}

int TControl::ClientHeight() const {
  RECT client{};
  GetClientRect(handle, &client);
  return client.bottom;
}

void TControl::SetAlign(TAlign value) {
  align = value;
  if (parent) parent->Realign();
}

void TControl::Realign() {
  if (!handle) return;
  RECT free{0, 0, ClientWidth(), ClientHeight()};
  const auto place = [](TControl& child, LONG left, LONG top, LONG right, LONG bottom) {
    child.SetBounds(left, top, std::max<LONG>(right - left, 0), std::max<LONG>(bottom - top, 0));
  };
  for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alClient}) {
    for (TControl* child : children) {
      if (child->align != pass || !child->handle || !child->Visible()) continue;
      switch (pass) {
        case TAlign::alTop:
          place(*child, free.left, free.top, free.right, free.top + child->Height());
          free.top += child->Height();
          break;
        case TAlign::alBottom:
          place(*child, free.left, free.bottom - child->Height(), free.right, free.bottom);
          free.bottom -= child->Height();
          break;
        case TAlign::alLeft:
          place(*child, free.left, free.top, free.left + child->Width(), free.bottom);
          free.left += child->Width();
          break;
        default:
          place(*child, free.left, free.top, free.right, free.bottom);
          break;
      }
    }
  }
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

void TControl::Show() { ShowWindow(handle, showCommand()); }

void TControl::Hide() { ShowWindow(handle, SW_HIDE); }

bool TControl::Enabled() const { return IsWindowEnabled(handle) != FALSE; }

void TControl::SetEnabled(bool value) { EnableWindow(handle, value); }

bool TControl::Focused() const { return handle && GetFocus() == handle; }

void TControl::SetFocus() { ::SetFocus(handle); }

void TControl::Repaint() {
  InvalidateRect(handle, nullptr, TRUE);
  UpdateWindow(handle);
}
