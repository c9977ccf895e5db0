#include "services/Just1_32.h"

namespace {

constexpr std::size_t maxTitleLength = 255;

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string applicationTitle(const std::string& programFile) {
  const std::size_t slash = programFile.find_last_of("\\/:");
  std::string title = slash == std::string::npos ? programFile : programFile.substr(slash + 1);
  title = title.substr(0, title.find('.')).substr(0, maxTitleLength);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = lowerCase(title[i]);
  return title;
}
