#include "image/ConsoleProgress.h"

#include "engine/NameRule.h"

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
  std::string line = count + " long filename(s) found, in " + printableName(folder);
  if (line.size() > lineWidth) line = line.substr(0, lineWidth - 3) + "...";
  std::fprintf(stderr, "\r%-*s", static_cast<int>(shownLength), line.c_str());
  std::fflush(stderr);
  shownLength = line.size();
}

void ConsoleProgress::clearLine() {
  if (shownLength == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownLength), "");
  std::fflush(stderr);
  shownLength = 0;
}
