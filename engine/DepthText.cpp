#include "engine/DepthText.h"

#include <charconv>
#include <limits>

namespace {

constexpr std::int32_t startFolderOnly = 1;

std::int32_t upToDepth(std::string_view levels) {
  if (levels.starts_with('+')) levels.remove_prefix(1);
  std::int64_t count = 0;
  const auto [end, error] = std::from_chars(levels.data(), levels.data() + levels.size(), count);
  if (levels.empty() || error != std::errc() || end != levels.data() + levels.size()) {
    return startFolderOnly;
  }
  const std::int64_t depth = count + 1;
  return depth > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
         : depth < startFolderOnly                        ? startFolderOnly
                                                          : static_cast<std::int32_t>(depth);
}

}  // namespace

std::int32_t maxDepthOf(std::string_view depthText) {
  if (depthText.empty()) return startFolderOnly;
  switch (depthText.front()) {
    case 'A':
      return allLevels + startFolderOnly;
    case 'N':
      return startFolderOnly;
    case 'U': {
      constexpr std::size_t numberAt = std::string_view(upToDepthPrefix).size();
      return depthText.size() > numberAt ? upToDepth(depthText.substr(numberAt)) : startFolderOnly;
    }
    default:
      return startFolderOnly;
  }
}

std::string upToDepthText(std::int32_t levels) { return upToDepthPrefix + std::to_string(levels); }

const std::vector<std::string>& depthChoices() {
  static const std::vector<std::string> choices = [] {
    std::vector<std::string> texts{allDepthText, noneDepthText};
    for (std::int32_t levels = 1; levels <= 20; ++levels) texts.push_back(upToDepthText(levels));
    return texts;
  }();
  return choices;
}
