#include "controls/ImpGridInplaceEdit_win.h"

#include "controls/Impstringgrid_win.h"
#include "controls/PickListEntries.h"
#include "controls/PickListGeometry.h"
#include "controls/PopupListbox_win.h"
#include "controls/SystemImeName.h"
#include "platform/CancelMode_win.h"
#include "platform/FontHandles_win.h"
#include "platform/Helpers_win.h"
#include "platform/Ime_win.h"

namespace {

// The text area keeps this margin from the editor's left, top and right edges.
constexpr int textMargin = 2;
constexpr int dotsTop = 10;
constexpr int dotSpacing = 3;

TEditButtonKind kindOf(TImpColumnButtonStyle style) {
  switch (style) {
    case cbsPicklist:
      return TEditButtonKind::pickList;
    case cbsEllipsis:
      return TEditButtonKind::ellipsis;
    case cbsNone:
      break;
  }
  return TEditButtonKind::none;
}

}  // namespace

TImpGridInplaceEdit::TImpGridInplaceEdit(TImpStringgridWindow& gridWindow)
    : gridWindow(gridWindow), grid(gridWindow.Grid()), buttonWidth(GetSystemMetrics(SM_CXVSCROLL)) {
  // Multi-line, so that the text area can leave room for the button; it
  // scrolls down too, or a pasted line break would have the whole paste refused.
  create({.className = "EDIT",
          .style = WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
          .parent = gridWindow.Handle()});
}

TImpGridInplaceEdit::~TImpGridInplaceEdit() {
  // The list must not call back into an editor that is going.
  if (popupList) popupList->OnCloseUp = nullptr;
  activeList = nullptr;
}

void TImpGridInplaceEdit::UpdateContents() {
  SetButtonKind(kindOf(grid.Columns().Items(grid.Col()).ButtonStyle()));
  loadCell();
}

void TImpGridInplaceEdit::followCell() {
  if (Text() != grid.Cells(grid.Col(), grid.Row())) loadCell();
}

void TImpGridInplaceEdit::loadCell() {
  SetText(grid.Cells(grid.Col(), grid.Row()));
  SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TImpGridInplaceEdit::Move(const TRect& cell) {
  SetWindowPos(Handle(), HWND_TOP, cell.Left, cell.Top, cell.Width(), cell.Height(), SWP_SHOWWINDOW);
  boundsChanged();
}

void TImpGridInplaceEdit::SetButtonKind(TEditButtonKind kind) {
  if (kind == buttonKind) return;
  buttonKind = kind;
  if (kind == TEditButtonKind::pickList) {
    if (!popupList) {
      popupList = std::make_unique<TPopupListbox>(*this);
      popupList->OnCloseUp = [this](TObject*, bool accept) { ClosePickList(accept); };
    }
    activeList = popupList.get();
  } else {
    activeList = nullptr;
  }
  SendMessageA(Handle(), EM_SETREADONLY, grid.Columns().Items(grid.Col()).ReadOnly(), 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

RECT TImpGridInplaceEdit::buttonArea() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return {client.right - buttonWidth, 0, client.right, client.bottom};
}

bool TImpGridInplaceEdit::overButton(POINT point) const {
  const RECT area = buttonArea();
  return buttonKind != TEditButtonKind::none && PtInRect(&area, point);
}

POINT TImpGridInplaceEdit::cursorPoint() const {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(Handle(), &point);
  return point;
}

TEditSelection TImpGridInplaceEdit::selection() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end), GetWindowTextLengthA(Handle())};
}

void TImpGridInplaceEdit::boundsChanged() {
  RECT text{textMargin, textMargin, Width() - textMargin, Height()};
  if (buttonKind != TEditButtonKind::none) text.right -= buttonWidth;
  SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
  SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
  if (eastAsianInput()) placeComposition(Handle(), {text.left, text.top}, fontHandle(Font()));
}

void TImpGridInplaceEdit::paint() {
  PAINTSTRUCT paintStruct;
  const HDC dc = BeginPaint(Handle(), &paintStruct);
  if (buttonKind != TEditButtonKind::none) {
    const RECT area = buttonArea();
    paintButton(dc, area);
    ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
  }
  DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  EndPaint(Handle(), &paintStruct);
}

void TImpGridInplaceEdit::paintButton(HDC dc, const RECT& area) const {
  RECT face = area;
  if (buttonKind == TEditButtonKind::pickList) {
    DrawFrameControl(dc, &face, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (pressed ? DFCS_FLAT | DFCS_PUSHED : 0));
    return;
  }
  DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pressed ? BF_FLAT : 0));
  const int middle = area.left + (area.right - area.left) / 2 + (pressed ? 1 : 0);
  for (const int x : {middle - dotSpacing, middle, middle + dotSpacing}) {
    PatBlt(dc, x, area.top + dotsTop, 1, 1, BLACKNESS);
  }
}

void TImpGridInplaceEdit::writeBack() { grid.SetCells(grid.Col(), grid.Row(), Text()); }

void TImpGridInplaceEdit::commandNotify(WORD code) {
  if (code == EN_CHANGE) writeBack();
}

bool TImpGridInplaceEdit::ListVisible() const { return activeList && activeList->DroppedDown(); }

void TImpGridInplaceEdit::OpenPickList() {
  if (ListVisible() || !activeList) return;
  TPopupListbox& list = *activeList;
  const TImpColumn& column = grid.Columns().Items(grid.Col());
  list.SetFont(Font());
  const std::vector<std::string> entries = pickListEntries(grid, this);
  list.SetItems(entries);
  list.SetBounds(list.Left(), list.Top(), Width(),
                 pickListHeight(entries.size(), column.DropDownRows(), list.ItemHeight()));
  list.SetItemIndex(-1);

  POINT topLeft{Left(), Top()};
  ClientToScreen(gridWindow.Handle(), &topLeft);
  const TPickListFrame frame{
      list.Height(), list.ClientWidth(), {topLeft.x, topLeft.y}, Height(), GetSystemMetrics(SM_CYSCREEN)};
  const TPickListPlacement placement =
      placePickList(entries, frame, [&list](const std::string& entry) { return list.TextWidth(entry); });
  list.SetClientWidth(placement.clientWidth);
  list.DropDown(placement.topLeft.X, placement.topLeft.Y);
  InvalidateRect(Handle(), nullptr, TRUE);
  ::SetFocus(Handle());
}

void TImpGridInplaceEdit::ClosePickList(bool accept) {
  if (!ListVisible()) return;
  if (const HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
  const std::optional<std::string> chosen = activeList->selectedItem();
  activeList->CloseUp();
  InvalidateRect(Handle(), nullptr, TRUE);
  if (accept && chosen && gridWindow.CanEditModify()) {
    SetText(*chosen);
    // A multi-line edit reports no change for a text set from outside.
    writeBack();
  }
}

void TImpGridInplaceEdit::UpdatePressed(int x, int y) {
  const RECT area = buttonArea();
  const bool inside = PtInRect(&area, {x, y}) != FALSE;
  if (inside == pressed) return;
  pressed = inside;
  InvalidateRect(Handle(), &area, FALSE);
}

void TImpGridInplaceEdit::EndTracking() {
  if (!tracking) return;
  UpdatePressed(-1, -1);
  tracking = false;
  ReleaseCapture();
}

// A press on the button is the editor's alone: the edit control would take
// it for the start of a text selection.
bool TImpGridInplaceEdit::mouseDown(POINT point) {
  if (!overButton(point)) return false;
  ::SetFocus(Handle());
  if (ListVisible()) {
    ClosePickList(false);
  } else {
    SetCapture(Handle());
    tracking = true;
    UpdatePressed(point.x, point.y);
    if (activeList) OpenPickList();
  }
  return true;
}

// While the button is held, moving into the open list hands the press over to it.
bool TImpGridInplaceEdit::mouseMove(POINT point) {
  if (!tracking) return false;
  UpdatePressed(point.x, point.y);
  if (!ListVisible()) return true;
  POINT inList = point;
  MapWindowPoints(Handle(), activeList->Handle(), &inList, 1);
  RECT client;
  GetClientRect(activeList->Handle(), &client);
  if (!PtInRect(&client, inList)) return true;
  EndTracking();
  SendMessageA(activeList->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(inList.x, inList.y));
  return true;
}

// Any button's release ends following the press, so the capture cannot outlive it.
void TImpGridInplaceEdit::mouseUp(TMouseButton button) {
  const bool wasPressed = pressed;
  EndTracking();
  if (button == TMouseButton::mbLeft && buttonKind == TEditButtonKind::ellipsis && wasPressed) {
    grid.DoElippsisclicked();
  }
}

bool TImpGridInplaceEdit::keyDown(TKey key, TShiftState shift) {
  if (buttonKind == TEditButtonKind::ellipsis && key == vkReturn && shift == ssCtrl) {
    grid.DoElippsisclicked();
    DiscardPendingMessage(Handle(), WM_CHAR);
    return true;
  }
  if (!keyMovesGrid(key, shift, selection())) return false;
  grid.KeyDown(key, shift);
  return true;
}

// Tab, Esc and line breaks are no text of a cell; Enter selects all of the
// text or, when all is selected, puts the caret at its end.
bool TImpGridInplaceEdit::keyPress(char key) {
  switch (key) {
    case '\t':
    case '\n':
    case '\x1B':
      return true;
    case '\r': {
      const TEditSelection current = selection();
      const bool all = current.start == 0 && current.end == current.length;
      SendMessageA(Handle(), EM_SETSEL, all ? current.length : 0, all ? current.length : -1);
      return true;
    }
    default:
      return false;
  }
}

LRESULT TImpGridInplaceEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      if (buttonKind == TEditButtonKind::pickList && ListVisible() && LOWORD(wParam) != 0) {
        SendMessageA(activeList->Handle(), message, wParam, lParam);
        return 0;
      }
      if (message == WM_KEYDOWN && keyDown(static_cast<TKey>(wParam), keyShiftState())) return 0;
      if (message == WM_CHAR && keyPress(static_cast<char>(wParam))) return 0;
      break;
    case WM_GETDLGCODE:
      // The multi-line edit's own answer claims Enter and Esc; with the
      // message it would also start acting as a dialog's edit.
      return DefaultHandler(message, wParam, 0) | ((grid.Options() & goTabs) ? DLGC_WANTTAB : 0);
    case WM_PAINT:
      paint();
      return 0;
    case WM_SIZE: {
      const LRESULT result = TControl::WndProc(message, wParam, lParam);
      boundsChanged();
      return result;
    }
    case WM_SETFONT: {
      const LRESULT result = TControl::WndProc(message, wParam, lParam);
      // The text area alone places the text, as the grid places the cells' texts.
      SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
      return result;
    }
    case WM_LBUTTONDOWN:
      if (mouseDown(mousePoint(lParam))) return 0;
      break;
    case WM_MOUSEMOVE:
      if (mouseMove(mousePoint(lParam))) return 0;
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const LRESULT result = TControl::WndProc(message, wParam, lParam);
      mouseUp(releasedButton(message));
      return result;
    }
    case WM_LBUTTONDBLCLK:
      if (overButton(mousePoint(lParam))) return 0;
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && overButton(cursorPoint())) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
        return TRUE;
      }
      break;
    case WM_CANCELMODE:
      EndTracking();
      break;
    case CM_CANCELMODE: {
      const auto pressedWindow = reinterpret_cast<HWND>(lParam);
      if (pressedWindow != Handle() && (!activeList || pressedWindow != activeList->Handle())) {
        ClosePickList(false);
      }
      return 0;
    }
    case WM_KILLFOCUS: {
      inputMethod = inputMethodAfterFocusLoss(inputMethod, eastAsianInput(), systemImeName());
      const LRESULT result = TControl::WndProc(message, wParam, lParam);
      ClosePickList(false);
      return result;
    }
    case WM_CTLCOLORLISTBOX:
      return reinterpret_cast<LRESULT>(controlColors(reinterpret_cast<HDC>(wParam), grid.Font().Color(), grid.Color()));
    default:
      break;
  }
  return TControl::WndProc(message, wParam, lParam);
}
