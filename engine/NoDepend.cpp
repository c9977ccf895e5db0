#include "engine/NoDepend.h"

std::string repeatChar(std::uint8_t count, char c) { return std::string(count, c); }

void addBackslash(std::string& path) {
  if (path.empty() || path.back() != '\\') path += '\\';
}

const std::string& shortNameOf(const FindData& entry) {
  return entry.cAlternateFileName.empty() ? entry.cFileName : entry.cAlternateFileName;
}

std::string formatThousands(std::int64_t value) {
  // Filled from the right: a comma before every group of three digits. A run
  // formats its count once per long name.
  char text[32];
  char* at = text + sizeof text;
  // The magnitude in unsigned arithmetic, which holds that of the lowest value too.
  std::uint64_t rest = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--at = ',';
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
    ++digits;
  } while (rest > 0);
  if (value < 0) *--at = '-';
  return std::string(at, text + sizeof text);
}
