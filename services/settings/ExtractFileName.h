#pragma once

#include <string>

// The name of a file without its folder or drive.
inline std::string extractFileName(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}
