#include "basics/AnsiUpperCase.h"

// Outside Windows: the upper-casing of code page 1252, the usual ANSI code page.
std::string ansiUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
      c = static_cast<char>(byte - 0x20);
    } else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) {
      c = static_cast<char>(byte - 0x10);
    } else if (byte == 0xFF) {
      c = static_cast<char>(0x9F);
    }
  }
  return upper;
}
