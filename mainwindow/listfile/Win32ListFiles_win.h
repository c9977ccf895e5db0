#pragma once

#include "mainwindow/ListFiles.h"

// List files on Windows: files opened with the sharing the list commands
// need, the new file of a save made beside the old one and moved over it.
class Win32ListFiles final : public ListFileSystem {
 public:
  std::unique_ptr<InputStream> OpenForReading(const std::string& path) override;
  std::unique_ptr<ListOutputFile> CreateBeside(const std::string& path, std::string& temporaryPath) override;
  bool Replace(const std::string& temporaryPath, const std::string& path) override;
  void Remove(const std::string& path) override;
};
