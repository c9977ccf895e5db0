#include "services/settings/Just1_32.h"

#include "services/settings/ExtractFileName.h"

namespace {

constexpr std::size_t maxTitleLength = 255;

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string applicationTitle(const std::string& programFile) {
  const std::string name = extractFileName(programFile);
  std::string title = name.substr(0, name.find('.')).substr(0, maxTitleLength);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = lowerCase(title[i]);
  return title;
}
