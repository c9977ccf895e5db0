#include "image/report/ConsoleProgress.h"

#include "engine/NameRule.h"
#include "image/report/ShownName.h"

namespace {
constexpr auto updateInterval = std::chrono::milliseconds(250);
constexpr std::size_t lineWidth = 79;
}  // namespace

void ConsoleProgress::showProcessingDirectory(const std::string& text) {
  folder = text;
  update();
}

void ConsoleProgress::showLongFilenamesFound(const std::string& newCount) {
  count = newCount;
  update();
}

void ConsoleProgress::update() {
  if (!showProgress) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - shownAt < updateInterval) return;
  shownAt = now;
  // Cut while each byte is one character on the terminal, then shown in its encoding.
  std::string line = count + " long filename(s) found, in " + printableName(folder);
  if (line.size() > lineWidth) line = line.substr(0, lineWidth - 3) + "...";
  const std::size_t characters = line.size();
  std::fprintf(stderr, "\r%s%*s", shownName(line).c_str(),
               static_cast<int>(shownLength > characters ? shownLength - characters : 0), "");
  std::fflush(stderr);
  shownLength = characters;
}

void ConsoleProgress::clearLine() {
  if (shownLength == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownLength), "");
  std::fflush(stderr);
  shownLength = 0;
}
