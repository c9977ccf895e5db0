#include "engine/NoDepend.h"

std::string repeatChar(std::uint8_t count, char c) { return std::string(count, c); }

void addBackslash(std::string& path) {
  if (path.empty() || path.back() != '\\') path += '\\';
}

const std::string& shortNameOf(const FindData& entry) {
  return entry.cAlternateFileName.empty() ? entry.cFileName : entry.cAlternateFileName;
}

std::string formatThousands(std::int32_t value) {
  const std::int64_t wide = value;
  std::string text = std::to_string(wide < 0 ? -wide : wide);
  // i counts characters from 1; a comma goes before the i-th one.
  for (auto i = static_cast<std::ptrdiff_t>(text.size()) - 2; i > 1; i -= 3) {
    text.insert(static_cast<std::size_t>(i - 1), 1, ',');
  }
  if (value < 0) text.insert(0, 1, '-');
  return text;
}
