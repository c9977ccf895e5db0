#include "engine/LFN_ALT.h"

std::string longNameOf(FileSystem& fileSystem, const std::string& path) {
  FindData entry;
  std::uint32_t error = 0;
  if (fileSystem.findFirst(path, entry, error)) {
    return entry.cFileName.empty() ? entry.cAlternateFileName : entry.cFileName;
  }
  return path.substr(path.rfind('\\') + 1);
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::string longPathOf(FileSystem& fileSystem, const std::string& path) {
  std::string rest = path;
  std::string result;
  for (auto slash = rest.rfind('\\'); slash != std::string::npos; slash = rest.rfind('\\')) {
    const std::string component = hasWildcards(rest) ? rest.substr(slash + 1) : longNameOf(fileSystem, rest);
    result.insert(0, "\\" + component);
    rest.resize(slash);
  }
  return rest + result;
}
