#pragma once

#include <filesystem>
#include <string>

// A folder of a benchmark's own, made under parent, for the files it writes;
// it goes with all it holds when the object does (a static one when the
// program ends). So a run leaves nothing behind, and two runs at once, of
// two people on one machine, never write the same file.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Its path, ending in "/".
  const std::string& path() const { return folder; }

 private:
  std::string folder;
};
