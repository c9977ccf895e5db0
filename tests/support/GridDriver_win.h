#pragma once

#include <windows.h>

#include "controls/ImpGridInplaceEdit_win.h"
#include "controls/Impstringgrid_win.h"

// Drives a grid window in the Windows GUI tests.
namespace gui {

// The grid's in-place editor; throws when the grid shows none.
TImpGridInplaceEdit& editorOf(const TImpStringgridWindow& window);
inline HWND editorHandle(const TImpStringgridWindow& window) { return editorOf(window).Handle(); }
// Makes a cell current and gives its editor the keyboard focus, with form in front.
void focusCell(HWND form, TImpStringgridWindow& window, int col, int row);

}  // namespace gui
