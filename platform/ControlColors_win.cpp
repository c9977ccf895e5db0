#include "platform/ControlColors_win.h"

#include "platform/FontHandles_win.h"
#include "platform/SolidBrushes_win.h"

HBRUSH controlColors(HDC dc, TColor text, TColor background) {
  SetTextColor(dc, colorRef(text));
  SetBkColor(dc, colorRef(background));
  return solidBrush(colorRef(background));
}
