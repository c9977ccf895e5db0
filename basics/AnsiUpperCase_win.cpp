#include <windows.h>

#include "basics/AnsiUpperCase.h"

std::string ansiUpperCase(std::string_view text) {
  std::string upper(text);
  if (!upper.empty()) CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper;
}
