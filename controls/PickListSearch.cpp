#include "controls/PickListSearch.h"

#include <string_view>

#include "basics/AnsiUpperCase.h"

namespace {
constexpr char backspace = '\x08';
constexpr char escape = '\x1B';
constexpr unsigned char firstTyped = 0x20;

std::optional<int> firstStartingWith(const std::vector<std::string>& entries, const std::string& prefix) {
  const std::string upperPrefix = ansiUpperCase(prefix);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry(entries[i]);
    if (entry.size() >= prefix.size() && ansiUpperCase(entry.substr(0, prefix.size())) == upperPrefix) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}
}  // namespace

TPickListKeyResult TPickListSearch::KeyPress(char key, std::uint32_t now, const std::vector<std::string>& entries) {
  if (key == backspace || key == escape) {
    searchText.clear();
    return {};
  }
  if (static_cast<unsigned char>(key) < firstTyped) return {};
  // Unsigned arithmetic keeps the pause right across the tick count's wrap.
  if (now - searchTime > pauseMs) searchText.clear();
  searchTime = now;
  if (searchText.size() < maxLength) searchText += key;
  return {true, firstStartingWith(entries, searchText)};
}
