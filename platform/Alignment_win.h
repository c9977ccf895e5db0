#pragma once

#include <windows.h>

#include "basics/Alignment.h"

// The DrawText flag that places a text as alignment says.
inline UINT drawTextAlignment(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify:
      return DT_RIGHT;
    case taCenter:
      return DT_CENTER;
    case taLeftJustify:
      break;
  }
  return DT_LEFT;
}
