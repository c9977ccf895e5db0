#include "image/report/ProgressLine.h"

#include <cstdio>

#include "engine/NameRule.h"
#include "image/report/ShownName.h"

namespace {
constexpr auto updateInterval = std::chrono::milliseconds(250);
constexpr std::size_t lineWidth = 79;
}  // namespace

void ProgressLine::show(const std::string& count, const std::string& done, const std::string& folder) {
  if (!showing) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - shownAt < updateInterval) return;
  shownAt = now;
  // Cut while each byte is one character on the terminal, then shown in its encoding.
  std::string line = count + " long filename(s) " + done + ", in " + printableName(folder);
  if (line.size() > lineWidth) line = line.substr(0, lineWidth - 3) + "...";
  const std::size_t characters = line.size();
  std::fprintf(stderr, "\r%s%*s", shownName(line).c_str(),
               static_cast<int>(shownLength > characters ? shownLength - characters : 0), "");
  std::fflush(stderr);
  shownLength = characters;
}

void ProgressLine::clear() {
  if (shownLength == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownLength), "");
  std::fflush(stderr);
  shownLength = 0;
}
