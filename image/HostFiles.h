#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/FileSystem.h"

// The batch file on the machine the program runs on. It is written under a
// temporary name beside its own and takes its name only at commit, so a run
// that fails or is stopped leaves no partial file and replaces no old one.
class HostFiles {
 public:
  std::unique_ptr<OutputFile> createFile(const std::string& path, std::uint32_t& error);
  // Deletes what createFile made for path.
  std::uint32_t deleteFile(const std::string& path);
  // Gives the finished file its name; returns an error text, empty on success.
  std::string commit(const std::string& path);

  static std::string partialName(const std::string& path) { return path + ".partial"; }
};
