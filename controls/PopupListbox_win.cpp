#include "controls/PopupListbox_win.h"

#include "platform/Helpers_win.h"

TPopupListbox::TPopupListbox(TControl& owner) {
  create({.className = registerSuperclass("LISTBOX", "TarvexPopupListbox", CS_SAVEBITS),
          .style = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS,
          .exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
          .parent = owner.Handle()});
  // Created as the editor's child, so that its notifications and colour
  // questions go to the editor, then set free to float over everything.
  SetParent(Handle(), nullptr);
  // Told it has the focus, the list box never takes it on a click, so the
  // editor keeps the keyboard while the list shows its selection as focused.
  DefaultHandler(WM_SETFOCUS, 0, 0);
}

void TPopupListbox::SetItems(const std::vector<std::string>& entries) {
  items = entries;
  SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
  for (const std::string& entry : items) {
    SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
}

int TPopupListbox::ItemIndex() const { return static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0)); }

void TPopupListbox::SetItemIndex(int index) { SendMessageA(Handle(), LB_SETCURSEL, index, 0); }

std::optional<std::string> TPopupListbox::selectedItem() const {
  const int index = ItemIndex();
  if (index < 0 || index >= static_cast<int>(items.size())) return std::nullopt;
  return items[index];
}

int TPopupListbox::ItemHeight() const { return static_cast<int>(SendMessageA(Handle(), LB_GETITEMHEIGHT, 0, 0)); }

int TPopupListbox::ClientWidth() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return client.right;
}

void TPopupListbox::SetClientWidth(int width) { SetBounds(Left(), Top(), Width() - ClientWidth() + width, Height()); }

// Typed characters select the first entry starting with what was typed in
// quick succession; the list box's own one-letter search does not run.
bool TPopupListbox::keyPress(char key) {
  const TPickListKeyResult result = search.KeyPress(key, GetTickCount(), items);
  if (result.select) SetItemIndex(*result.select);
  return result.consumed;
}

// The list box ends its own handling of the release first, so the selection is final.
LRESULT TPopupListbox::mouseUp(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = TControl::WndProc(message, wParam, lParam);
  if (!droppedDown || !OnCloseUp) return result;
  const POINT point = mousePoint(lParam);
  RECT area{0, 0, Width(), Height()};
  if (releasedButton(message) == TMouseButton::mbLeft) GetClientRect(Handle(), &area);
  OnCloseUp(this, PtInRect(&area, point) != FALSE);
  return result;
}

void TPopupListbox::DropDown(int left, int top) {
  SetWindowPos(Handle(), HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  droppedDown = true;
}

void TPopupListbox::CloseUp() {
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  droppedDown = false;
}

LRESULT TPopupListbox::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (keyPress(static_cast<char>(wParam))) return 0;
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return mouseUp(message, wParam, lParam);
    default:
      break;
  }
  return TControl::WndProc(message, wParam, lParam);
}
