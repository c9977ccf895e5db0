#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "mainwindow/listfile/ListFiles.h"

// List files in memory, with each step of a save able to fail on demand.
// A file being written is visible under its temporary name until replaced.
class MemoryListFiles final : public ListFileSystem {
 public:
  std::unique_ptr<InputStream> openForReading(const std::string& path) override;
  std::unique_ptr<ListOutputFile> createBeside(const std::string& path, std::string& temporaryPath) override;
  bool replace(const std::string& temporaryPath, const std::string& path) override;
  void remove(const std::string& path) override;

  void putFile(const std::string& path, std::string content) { files[path] = std::move(content); }
  void removeFile(const std::string& path) { files.erase(path); }
  std::optional<std::string> file(const std::string& path) const;
  // Every file, temporary ones included, by name.
  const std::map<std::string, std::string>& Files() const { return files; }
  // Files whose writing was begun and not yet closed.
  std::size_t OpenWriters() const { return openWriters; }

  // Failures of the coming saves into the folder of path (the text before the last "\").
  void failCreateIn(const std::string& folder) { uncreatable.insert(folder); }
  void failWriteAfter(std::size_t bytes) { writeCapacity = bytes; }
  void failClose() { closeFails = true; }
  void failReplace() { replaceFails = true; }

 private:
  class Writer;
  std::map<std::string, std::string> files;
  std::set<std::string> uncreatable;
  std::optional<std::size_t> writeCapacity;
  bool closeFails = false;
  bool replaceFails = false;
  std::size_t openWriters = 0;
  int temporaryCount = 0;
};
