#include "platform/ToolTip_win.h"

#include <commctrl.h>

#include <stdexcept>

#include "basics/SystemFunction_win.h"

HWND createToolTipWindow(HWND owner) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  const HWND tip =
      CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!tip) throw std::runtime_error("CreateWindowEx failed: error " + std::to_string(GetLastError()));
  // A maximum width lets the tip break its text at each line end.
  SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 800);
  return tip;
}

TToolTip::TToolTip(TControl& ownerControl)
    : handle(createToolTipWindow(ownerControl.Handle())), owner(ownerControl.Handle()) {
  SendMessageA(handle, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(32767, 0));
}

TToolTip::~TToolTip() { DestroyWindow(handle); }

void TToolTip::Add(TControl& control) {
  controls.push_back(control.Handle());
  if (!text.empty()) update(control.Handle(), true);
}

bool TToolTip::ShowsUnicode() { return (GetVersion() & 0x80000000) == 0; }

void TToolTip::SetText(const std::string& value) { setText(value, false); }

void TToolTip::SetUnicodeText(const std::string& value) { setText(value, true); }

void TToolTip::setText(const std::string& value, bool isUnicode) {
  for (const HWND control : controls) update(control, false);
  text = value;
  unicode = isUnicode;
  if (unicode) {
    wideText.assign(static_cast<std::size_t>(
                        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                    L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wideText.data(),
                        static_cast<int>(wideText.size()));
  }
  if (text.empty()) return;
  for (const HWND control : controls) update(control, true);
}

namespace {

// Adds or removes the tip of control, in the form (ANSI or wide) of ToolInfo.
template <typename ToolInfo, typename Send, typename Char>
void sendTool(Send send, HWND tip, UINT message, UINT size, HWND owner, HWND control, Char* text) {
  ToolInfo tool{};
  tool.cbSize = size;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  send(tip, message, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void TToolTip::update(HWND control, bool add) {
  if (unicode) {
    // Looked up where it is used: only Windows NT, which has it, shows Unicode tips.
    using SendMessageFunction = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
    static const auto sendMessageW = systemFunction<SendMessageFunction>("user32.dll", "SendMessageW");
    if (sendMessageW) {
      sendTool<TOOLINFOW>(sendMessageW, handle, add ? TTM_ADDTOOLW : TTM_DELTOOLW, TTTOOLINFOW_V2_SIZE, owner, control,
                          wideText.data());
    }
    return;
  }
  sendTool<TOOLINFOA>(SendMessageA, handle, add ? TTM_ADDTOOLA : TTM_DELTOOLA, TTTOOLINFOA_V2_SIZE, owner, control,
                      text.data());
}
