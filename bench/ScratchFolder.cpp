#include "bench/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

ScratchFolder::ScratchFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "tarvex-bench.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  folder = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;  // nothing is left to do about a folder that will not go
  std::filesystem::remove_all(folder, ignored);
}
