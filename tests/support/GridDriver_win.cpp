/*
 * Moves a grid to a cell and focuses the editor it shows there, throwing when there is none.
 */
#include "tests/support/GridDriver_win.h"

#include <stdexcept>

#include "platform/Application_win.h"

namespace gui {

TImpGridInplaceEdit& editorOf(const TImpStringgridWindow& window) {
  TImpGridInplaceEdit* editor = window.InplaceEditor();
  if (!editor) throw std::logic_error("the grid shows no editor");
  return *editor;
}

void focusCell(HWND form, TImpStringgridWindow& window, int col, int row) {
  window.Grid().SetCol(col);
  window.Grid().SetRow(row);
  SetForegroundWindow(form);
  // Looked up after the cell has changed, so the handle is the current editor's.
  SetFocus(editorHandle(window));
  Application().ProcessMessages();
}

}  // namespace gui
