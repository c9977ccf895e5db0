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

std::unique_ptr<OutputFile> SyntheticTree::createNewFile(const std::string&, std::uint32_t& error) {
  error = 0;
  return std::make_unique<NoOutputFile>();
}

std::unique_ptr<OutputFile> SyntheticTree::createTemporaryBeside(const std::string&, std::string& temporaryPath,
                                                                 std::uint32_t& error) {
  std::FILE* file = std::fopen(temporaryOutputPath.c_str(), "wb");
  error = file ? 0 : errorPathNotFound;
  if (!file) return nullptr;
  temporaryPath = temporaryOutputPath;
  return std::make_unique<StdioOutputFile>(file);
}

std::uint32_t SyntheticTree::replaceFile(const std::string& temporaryPath, const std::string&) {
  return std::rename(temporaryPath.c_str(), outputPath.c_str()) == 0 ? 0 : errorAccessDenied;
}

std::uint32_t SyntheticTree::deleteFile(const std::string& path) {
  if (path != temporaryOutputPath) return 0;  // the stand-in, which is nothing
  return std::remove(path.c_str()) == 0 ? 0 : errorFileNotFound;
}

std::uint32_t StdioOutputFile::close() {
  if (!file) return 0;
  const int result = std::fclose(file);
  file = nullptr;
  return result == 0 ? 0 : errorDiskFull;
}
