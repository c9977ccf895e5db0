#include "image/ImageFileSystem.h"

#include "image/ImageError.h"

namespace {

constexpr std::uint32_t errorNoMoreFiles = 18;

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<std::string> componentsOf(const std::string& path) {
  std::vector<std::string> components;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t to = path.find('\\', from);
    if (to == std::string::npos) to = path.size();
    if (to > from) components.push_back(path.substr(from, to - from));
    from = to + 1;
  }
  return components;
}

bool namedBy(const FolderEntry& entry, const std::string& upperName) {
  return !(entry.data.dwFileAttributes & faVolumeID) &&
         (upperAscii(entry.data.cFileName) == upperName || upperAscii(entry.shortName) == upperName);
}

class ImageSearch final : public FileSearch {
 public:
  explicit ImageSearch(std::unique_ptr<FolderReader> reader) : reader(std::move(reader)) {}

  bool findNext(FindData& entry) override {
    if (!reader || !reader->next(current)) return false;
    entry = current.data;
    return true;
  }

 private:
  std::unique_ptr<FolderReader> reader;  // null for a search of one name
  FolderEntry current;
};

}  // namespace

ImageFileSystem::ImageFileSystem(FatVolume& volume, char driveLetter, HostFiles& hostFiles)
    : volume(volume),
      drive(upperAscii(std::string(1, driveLetter))[0]),
      hostFiles(hostFiles),
      root(volume.Geometry().type == FatType::fat32 ? FolderLocation{.fixedRoot = false, .firstCluster = volume.Geometry().rootCluster}
                                                    : FolderLocation{.fixedRoot = true, .firstCluster = 0}) {}

std::string ImageFileSystem::displayName(std::size_t componentCount) const {
  std::string name;
  for (std::size_t i = 0; i < componentCount; ++i) name += "\\" + resolvedPath[i].name;
  return name.empty() ? "\\" : name;
}

bool ImageFileSystem::resolve(const std::vector<std::string>& components, FolderLocation& location) {
  std::size_t kept = 0;
  while (kept < resolvedPath.size() && kept < components.size() &&
         resolvedPath[kept].upperName == upperAscii(components[kept])) {
    ++kept;
  }
  resolvedPath.resize(kept);
  location = kept == 0 ? root : resolvedPath.back().location;
  for (std::size_t i = kept; i < components.size(); ++i) {
    const std::string parentName = displayName(i);
    const std::string upperName = upperAscii(components[i]);
    FolderReader reader(folderBytes(location, parentName), volume.Geometry().type);
    FolderEntry entry;
    bool found = false;
    while (!found && reader.next(entry)) found = namedBy(entry, upperName);
    if (!found || !(entry.data.dwFileAttributes & faDirectory)) return false;
    const std::string folderName = parentName == "\\" ? "\\" + components[i] : parentName + "\\" + components[i];
    if (entry.firstCluster < 2 || entry.firstCluster > volume.Geometry().LastCluster()) {
      throw ImageError(volume.ImageName(), "folder " + folderName + ": its first cluster " +
                                               std::to_string(entry.firstCluster) + " is outside the volume");
    }
    const FolderLocation next{.fixedRoot = false, .firstCluster = entry.firstCluster};
    if (next == root) {
      throw ImageError(volume.ImageName(), "folder " + folderName + " loops back to the root folder");
    }
    for (const PathStep& step : resolvedPath) {
      if (step.location == next) {
        throw ImageError(volume.ImageName(), "folder " + folderName + " loops back to one of its parents");
      }
    }
    resolvedPath.push_back({upperName, components[i], next});
    location = next;
  }
  return true;
}

std::shared_ptr<const FolderBytes> ImageFileSystem::folderBytes(const FolderLocation& folder,
                                                                 const std::string& folderName) {
  if (!cachedBytes || !(folder == cachedFolder)) {
    cachedBytes.reset();
    namesInFolder.clear();
    cachedBytes = loadFolder(volume, folder, folderName);
    cachedFolder = folder;
  }
  return cachedBytes;
}

bool ImageFileSystem::contains(const FolderLocation& folder, const std::string& folderName,
                               const std::string& upperName, FindData& entry) {
  const std::shared_ptr<const FolderBytes> bytes = folderBytes(folder, folderName);
  if (namesInFolder.empty()) {
    FolderReader reader(bytes, volume.Geometry().type);
    FolderEntry each;
    while (reader.next(each)) {
      if (each.data.dwFileAttributes & faVolumeID) continue;
      namesInFolder.insert(upperAscii(each.data.cFileName));
      namesInFolder.insert(upperAscii(each.shortName));
    }
  }
  if (!namesInFolder.contains(upperName)) return false;
  FolderReader reader(bytes, volume.Geometry().type);
  FolderEntry each;
  while (reader.next(each)) {
    if (namedBy(each, upperName)) {
      entry = each.data;
      return true;
    }
  }
  return false;
}

std::unique_ptr<FileSearch> ImageFileSystem::findFirst(const std::string& pattern, FindData& entry,
                                                       std::uint32_t& error) {
  error = errorPathNotFound;
  if (pattern.size() < 2 || pattern[1] != ':' || upperAscii(pattern.substr(0, 1))[0] != drive) return nullptr;
  std::vector<std::string> components = componentsOf(pattern.substr(2));
  if (components.empty()) return nullptr;
  const std::string name = components.back();
  components.pop_back();
  FolderLocation folder;
  if (!resolve(components, folder)) return nullptr;
  const std::string folderName = displayName(components.size());
  if (name == "*.*" || name == "*") {
    auto search = std::make_unique<ImageSearch>(
        std::make_unique<FolderReader>(folderBytes(folder, folderName), volume.Geometry().type));
    if (!search->findNext(entry)) {
      error = errorNoMoreFiles;
      return nullptr;
    }
    error = 0;
    return search;
  }
  if (!contains(folder, folderName, upperAscii(name), entry)) {
    error = errorFileNotFound;
    return nullptr;
  }
  error = 0;
  return std::make_unique<ImageSearch>(nullptr);
}

std::unique_ptr<OutputFile> ImageFileSystem::createFile(const std::string& path, std::uint32_t& error) {
  return hostFiles.createFile(path, error);
}

std::uint32_t ImageFileSystem::deleteFile(const std::string& path) { return hostFiles.deleteFile(path); }
