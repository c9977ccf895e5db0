#include "bench/SyntheticTree.h"

#include <functional>

namespace {

// Lists "." and ".." and then `count` entries made by `make`.
class GeneratedSearch final : public FileSearch {
 public:
  GeneratedSearch(int count, std::function<void(int, FindData&)> make) : count(count), make(std::move(make)) {}

  bool findNext(FindData& entry) override {
    if (++index >= count + 2) return false;
    fill(entry);
    return true;
  }

  void fill(FindData& entry) const {
    if (index < 2) {
      entry = {faDirectory, index == 0 ? "." : "..", ""};
    } else {
      make(index - 2, entry);
    }
  }

 private:
  int count;
  std::function<void(int, FindData&)> make;
  int index = 0;
};

}  // namespace

std::unique_ptr<FileSearch> SyntheticTree::findFirst(const std::string& pattern, FindData& entry,
                                                     std::uint32_t& error) {
  error = 0;
  const std::string rootText = root;
  if (!pattern.ends_with("*.*")) {  // a temporary name: never taken here
    error = errorFileNotFound;
    return nullptr;
  }
  std::unique_ptr<GeneratedSearch> search;
  if (pattern == rootText + "*.*") {
    search = std::make_unique<GeneratedSearch>(folders, [](int i, FindData& made) {
      made = {faDirectory, "Folder number " + std::to_string(i), "FOLDER~" + std::to_string(i)};
    });
  } else {
    search = std::make_unique<GeneratedSearch>(filesPerFolder, [](int i, FindData& made) {
      made = {0x20, "Long file name " + std::to_string(i) + ".txt", "LONGFI~" + std::to_string(i) + ".TXT"};
    });
  }
  search->fill(entry);
  return search;
}

std::unique_ptr<OutputFile> SyntheticTree::createFile(const std::string&, std::uint32_t& error) {
  std::FILE* file = std::fopen(outputPath.c_str(), "wb");
  error = file ? 0 : errorPathNotFound;
  return file ? std::make_unique<StdioOutputFile>(file) : nullptr;
}

std::uint32_t SyntheticTree::deleteFile(const std::string&) {
  return std::remove(outputPath.c_str()) == 0 ? 0 : errorFileNotFound;
}

std::uint32_t StdioOutputFile::close() {
  if (!file) return 0;
  const int result = std::fclose(file);
  file = nullptr;
  return result == 0 ? 0 : errorDiskFull;
}
