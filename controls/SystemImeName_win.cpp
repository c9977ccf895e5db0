#include "controls/SystemImeName.h"

#include <windows.h>

#include "platform/Ime_win.h"

std::string systemImeName() {
  HKL layout = nullptr;
  if (!SystemParametersInfoA(SPI_GETDEFAULTINPUTLANG, 0, &layout, 0)) layout = GetKeyboardLayout(0);
  return imeDescription(layout);
}
