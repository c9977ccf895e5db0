#include "controls/SystemImeName.h"

#include <windows.h>
#include <imm.h>

std::string systemImeName() {
  HKL layout = nullptr;
  if (!SystemParametersInfoA(SPI_GETDEFAULTINPUTLANG, 0, &layout, 0)) layout = GetKeyboardLayout(0);
  if (!ImmIsIME(layout)) return {};
  std::string name(ImmGetDescriptionA(layout, nullptr, 0) + 1, '\0');
  name.resize(ImmGetDescriptionA(layout, name.data(), static_cast<UINT>(name.size())));
  return name;
}
