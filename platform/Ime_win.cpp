/*
 * Passes on the system's double-byte setting and moves the composition window through the window's
 * input context.
 */
#include "platform/Ime_win.h"

#include <imm.h>

bool eastAsianInput() { return GetSystemMetrics(SM_DBCSENABLED) != 0; }

void placeComposition(HWND window, POINT point, HFONT font) {
  const HIMC context = ImmGetContext(window);
  // A window without an input context is left alone.
  if (!context) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = point;
  ImmSetCompositionWindow(context, &form);
  LOGFONTA face{};
  if (GetObjectA(font, sizeof face, &face)) ImmSetCompositionFontA(context, &face);
  ImmReleaseContext(window, context);
}
