#pragma once

#include "basics/SafeReplace_win.h"
#include "mainwindow/listfile/ListFiles.h"

// List files on Windows: files opened with the sharing the list commands
// need, the new file of a save made beside the old one and moved over it.
class Win32ListFiles final : public ListFileSystem {
 public:
  explicit Win32ListFiles(ReplaceWay replaceWay = ReplaceWay::asTheSystemAnswers) : replaceWay(replaceWay) {}

  std::unique_ptr<InputStream> openForReading(const std::string& path) override;
  std::unique_ptr<ListOutputFile> createBeside(const std::string& path, std::string& temporaryPath) override;
  bool replace(const std::string& temporaryPath, const std::string& path) override;
  void remove(const std::string& path) override;

 private:
  ReplaceWay replaceWay;
};
