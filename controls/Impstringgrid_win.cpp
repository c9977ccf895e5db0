#include "controls/Impstringgrid_win.h"

#include "controls/GridPainter_win.h"
#include "controls/GridScrollBar_win.h"
#include "controls/ImpGridInplaceEdit_win.h"
#include "platform/Helpers_win.h"
#include "platform/MouseButton_win.h"

namespace {
constexpr int dropLineWidth = 2;
constexpr char firstTypedCharacter = ' ';
}  // namespace

TImpStringgridWindow::TImpStringgridWindow(TControl& parent, const GridSettings& settings) {
  create({.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN,
          .exStyle = WS_EX_CLIENTEDGE,
          .parent = parent.Handle(),
          .left = settings.left,
          .top = settings.top,
          .width = settings.width,
          .height = settings.height});
  grid.OnChanged = [this](TGridChange what) { changed(what); };
  followSize();
}

TImpStringgridWindow::~TImpStringgridWindow() {
  grid.OnChanged = nullptr;
  // Messages sent while the editor's window goes must find no editor.
  std::unique_ptr<TImpGridInplaceEdit> closing = std::move(editor);
}

bool TImpStringgridWindow::CanEditModify() const { return (grid.Options() & goEditing) != 0; }

void TImpStringgridWindow::changed(TGridChange what) {
  InvalidateRect(Handle(), nullptr, FALSE);
  switch (what) {
    case TGridChange::Cells:
      if (editor) editor->followCell();
      break;
    case TGridChange::CurrentCell:
      placeEditor(true);
      break;
    case TGridChange::TopRow:
      showRowsOnScrollBar(Handle(), grid);
      placeEditor(false);
      break;
    case TGridChange::Layout:
      showRowsOnScrollBar(Handle(), grid);
      if (editor) editor->SetFont(grid.Font());
      placeEditor(true);
      break;
  }
}

void TImpStringgridWindow::followSize() {
  RECT client;
  GetClientRect(Handle(), &client);
  grid.SetHeight(Height());
  grid.SetClientHeight(client.bottom);
  showRowsOnScrollBar(Handle(), grid);
}

bool TImpStringgridWindow::editorShown() const { return editor && editor->Visible(); }

void TImpStringgridWindow::placeEditor(bool reload) {
  const TGridOptions editing = goEditing | goAlwaysShowEditor;
  if ((grid.Options() & editing) != editing) {
    hideEditor();
    return;
  }
  const TRect cell = grid.CellRect(grid.Col(), grid.Row());
  if (cell.isEmpty()) {
    hideEditor();
    return;
  }
  const bool focusHere = GetFocus() == Handle();
  if (!editor) {
    editor = std::make_unique<TImpGridInplaceEdit>(*this);
    editor->SetFont(grid.Font());
    reload = true;
  }
  if (reload) editor->UpdateContents();
  editor->Move(cell);
  if (focusHere) ::SetFocus(editor->Handle());
}

void TImpStringgridWindow::hideEditor() {
  if (!editorShown()) return;
  const bool hadFocus = GetFocus() == editor->Handle();
  editor->Hide();
  if (hadFocus) ::SetFocus(Handle());
}

void TImpStringgridWindow::takeFocus() { ::SetFocus(editorShown() ? editor->Handle() : Handle()); }

// A character typed while the editor is out of view brings it back and goes into it.
void TImpStringgridWindow::typeIntoEditor(WPARAM character, LPARAM keyData) {
  if (static_cast<unsigned char>(character) < firstTypedCharacter) return;
  grid.ScrollIntoView(grid.Row());
  if (editorShown()) SendMessageA(editor->Handle(), WM_CHAR, character, keyData);
}

void TImpStringgridWindow::paint() {
  PAINTSTRUCT paintStruct;
  const HDC dc = BeginPaint(Handle(), &paintStruct);
  RECT client;
  GetClientRect(Handle(), &client);
  paintGrid(dc, grid, client);
  if (movingRow) paintDropLine(dc);
  EndPaint(Handle(), &paintStruct);
}

// A bar on the grid line where the dragged row would go: above the target
// row when it moves up, below it when it moves down.
void TImpStringgridWindow::paintDropLine(HDC dc) const {
  if (dropRow == *movingRow) return;
  const TRect target = grid.CellRect(0, dropRow);
  if (target.isEmpty()) return;
  const int line = dropRow > *movingRow ? target.Bottom : target.Top - grid.GridLineWidth();
  RECT client;
  GetClientRect(Handle(), &client);
  PatBlt(dc, 0, line - dropLineWidth / 2, client.right, dropLineWidth, BLACKNESS);
}

void TImpStringgridWindow::mouseDown(POINT point) {
  if ((grid.Options() & goColSizing) && (sizing = columnSizingAt(grid, point.x, point.y))) {
    SetCapture(Handle());
    return;
  }
  const TGridCoord cell = grid.MouseCoord(point.x, point.y);
  const bool dataRow = cell.Y >= TStringGrid::FixedRows;
  if (dataRow && cell.X >= TStringGrid::FixedCols) {
    grid.SetCol(cell.X);
    grid.SetRow(cell.Y);
  } else if (dataRow && cell.X >= 0 && (grid.Options() & goRowMoving)) {
    movingRow = cell.Y;
    dropRow = cell.Y;
    SetCapture(Handle());
  }
  takeFocus();
}

void TImpStringgridWindow::mouseMove(POINT point) {
  if (sizing) {
    grid.SetColWidths(sizing->col, sizedColumnWidth(grid, *sizing, point.x));
  } else if (movingRow) {
    const int target = rowDropTarget(grid, point.y);
    grid.ScrollIntoView(target);
    if (target != dropRow) {
      dropRow = target;
      InvalidateRect(Handle(), nullptr, FALSE);
    }
  }
}

void TImpStringgridWindow::mouseUp() {
  const std::optional<int> moved = movingRow;
  const int target = dropRow;
  endDragging();
  if (GetCapture() == Handle()) ReleaseCapture();
  if (moved) grid.MoveRow(*moved, target);
}

void TImpStringgridWindow::endDragging() {
  if (movingRow) InvalidateRect(Handle(), nullptr, FALSE);
  sizing.reset();
  movingRow.reset();
}

bool TImpStringgridWindow::showSizingCursor() {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(Handle(), &point);
  if (!sizing && !((grid.Options() & goColSizing) && columnSizingAt(grid, point.x, point.y))) return false;
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32644)));  // IDC_SIZEWE
  return true;
}

LRESULT TImpStringgridWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(Handle(), &client);
      paintGrid(reinterpret_cast<HDC>(wParam), grid, client);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE: {
      const LRESULT result = TControl::WndProc(message, wParam, lParam);
      followSize();
      return result;
    }
    case WM_VSCROLL:
      if (const std::optional<int> top = scrolledTopRow(Handle(), grid, LOWORD(wParam))) grid.SetTopRow(*top);
      return 0;
    case WM_MOUSEWHEEL:
      grid.KeyDown(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? vkUp : vkDown, 0);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | ((grid.Options() & goTabs) ? DLGC_WANTTAB : 0);
    case WM_KEYDOWN:
      grid.KeyDown(static_cast<TKey>(wParam), keyShiftState());
      return 0;
    case WM_CHAR:
      typeIntoEditor(wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      if (editorShown()) ::SetFocus(editor->Handle());
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      mouseDown(mousePoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      mouseMove(mousePoint(lParam));
      return 0;
    case WM_LBUTTONUP:
      mouseUp();
      return 0;
    case WM_CAPTURECHANGED:
      endDragging();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && showSizingCursor()) return TRUE;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(controlColors(reinterpret_cast<HDC>(wParam), grid.Font().Color(), grid.Color()));
    default:
      break;
  }
  return TControl::WndProc(message, wParam, lParam);
}
