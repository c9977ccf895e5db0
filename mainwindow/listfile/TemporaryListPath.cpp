#include "mainwindow/listfile/TemporaryListPath.h"

#include <algorithm>

namespace {

constexpr std::size_t fullNameLength = 12;  // "~lfnXXXX.tmp"

// The low `digits` hexadecimal digits of number.
std::string hexDigits(unsigned number, std::size_t digits) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string text(digits, '0');
  for (std::size_t i = digits; i > 0; --i, number >>= 4) text[i - 1] = hex[number & 0xF];
  return text;
}

}  // namespace

std::string temporaryListPath(const std::string& path, unsigned number) {
  const std::size_t nameStart = path.find_last_of("\\/:") + 1;  // 0 without a folder
  const std::size_t room = std::max(longestPath, path.size()) - nameStart;
  const std::string name = room >= fullNameLength ? "~lfn" + hexDigits(number, 4) + ".tmp"
                                                  : "~" + hexDigits(number, room > 0 ? room - 1 : 0);
  return path.substr(0, nameStart) + name;
}
