#include "image/tree/TreeScope.h"

#include <algorithm>

#include "engine/DepthText.h"
#include "image/fat/OemCodePage.h"

TreeScope::TreeScope(const std::string& depthText, const std::vector<std::string>& excludes)
    : maxDepth(maxDepthOf(depthText)) {
  for (const std::string& folder : excludes) {
    std::string each = caselessName(folder);
    if (!each.ends_with('\\')) each += '\\';
    excluded.insert(std::move(each));
  }
}

bool TreeScope::reaches(const std::string& folder, const std::string& start) const {
  if (excluded.contains(caselessName(folder))) return false;
  const auto below = std::count(folder.begin() + static_cast<std::ptrdiff_t>(std::min(start.size(), folder.size())),
                                folder.end(), '\\');
  return 1 + below <= maxDepth;
}
