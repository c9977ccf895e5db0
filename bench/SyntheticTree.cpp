#include "bench/SyntheticTree.h"

#include <filesystem>
#include <string_view>

#include "bench/ScratchFolder.h"

namespace {

// Lists "." and ".." and then the entries.
class GeneratedSearch final : public FileSearch {
 public:
  explicit GeneratedSearch(const std::vector<FindData>& entries) : entries(entries) {}

  bool findNext(FindData& entry) override {
    if (++index >= entries.size() + 2) return false;
    fill(entry);
    return true;
  }

  void fill(FindData& entry) const {
    if (index < 2) {
      entry.dwFileAttributes = faDirectory;
      entry.cFileName = index == 0 ? "." : "..";
      entry.cAlternateFileName.clear();
    } else {
      const FindData& made = entries[index - 2];
      entry.dwFileAttributes = made.dwFileAttributes;
      entry.cFileName.assign(made.cFileName);  // into the storage the entry has: a listing of memory allocates nothing
      entry.cAlternateFileName.assign(made.cAlternateFileName);
    }
  }

 private:
  const std::vector<FindData>& entries;
  std::size_t index = 0;
};

}  // namespace

std::string benchOutputFolder() {
  // Chosen once: a batch file and its temporary file must stay on one file
  // system for the rename between them, whatever room the first one takes.
  static const ScratchFolder folder([] {
    constexpr std::uintmax_t room = 1024 * 1024 * 1024;  // for a few files of the largest tree
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::space_info memorySpace = std::filesystem::space(memory, error);
    const bool memoryHasRoom = !error && memorySpace.available >= room;
    return memoryHasRoom ? memory : std::filesystem::temp_directory_path();
  }());
  return folder.path();
}

SyntheticTree::SyntheticTree(int folderCount, int filesPerFolder) {
  // Every folder holds the same files: the names are made once, and memory stays that of one folder.
  for (int i = 0; i < folderCount; ++i) {
    folders.push_back({faDirectory, "Folder number " + std::to_string(i), "FOLDER~" + std::to_string(i)});
  }
  for (int i = 0; i < filesPerFolder; ++i) {
    files.push_back({0x20, "Long file name " + std::to_string(i) + ".txt", "LONGFI~" + std::to_string(i) + ".TXT"});
  }
}

std::unique_ptr<FileSearch> SyntheticTree::findFirst(const std::string& pattern, FindData& entry,
                                                     std::uint32_t& error) {
  error = 0;
  const std::string_view searched = pattern;
  if (!searched.ends_with("*.*")) {  // a temporary name: never taken here
    error = errorFileNotFound;
    return nullptr;
  }
  const bool rootListing = searched.size() == std::string_view(root).size() + 3 && searched.starts_with(root);
  auto search = std::make_unique<GeneratedSearch>(rootListing ? folders : files);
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
  // The writer hands over whole blocks, each of which is one write, as to a Win32 file.
  std::setvbuf(file, nullptr, _IONBF, 0);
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
