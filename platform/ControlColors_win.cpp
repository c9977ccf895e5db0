#include "platform/ControlColors_win.h"

#include "platform/FontHandles_win.h"

HBRUSH controlColors(HDC dc, TColor text, TColor background) {
  SetTextColor(dc, colorRef(text));
  SetBkColor(dc, colorRef(background));
  SetDCBrushColor(dc, colorRef(background));
  return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}
