#include "image/tree/ImageFileSystem.h"

#include "image/fat/FolderDecoder.h"
#include "image/fat/OemCodePage.h"
#include "image/io/ImageError.h"
#include "image/report/ShownName.h"

namespace {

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

std::uint32_t keyOf(FolderLocation location) { return location.fixedRoot ? 0 : location.firstCluster; }

std::string childName(const std::string& parent, const std::string& name) {
  return (parent == "\\" ? parent : parent + "\\") + shownName(name);
}

FolderEntry entryOf(const DecodedEntry& decoded, FatType type) {
  FolderEntry entry;
  entry.slotDamage = decoded.longName.damage;
  entry.shortName = decoded.ShortName();
  entry.data.dwFileAttributes = decoded.Attributes();
  if (const std::optional<std::u16string>& longName = decoded.longName.name) {
    entry.data.cFileName = toOemCodePage(*longName, entry.data.namesExact);
    entry.data.cAlternateFileName = entry.shortName;
  } else {
    entry.data.cFileName = entry.shortName;
  }
  entry.firstCluster = decoded.FirstCluster(type);
  entry.size = loadField(decoded.raw, dirEntry::fileSize);
  entry.writeDate = static_cast<std::uint16_t>(loadField(decoded.raw, dirEntry::writeDate));
  entry.writeTime = static_cast<std::uint16_t>(loadField(decoded.raw, dirEntry::writeTime));
  return entry;
}

// A search over a folder read once; a search for one name lists only it.
class ImageSearch final : public FileSearch {
 public:
  explicit ImageSearch(std::shared_ptr<const ImageFileSystem::Folder> folder) : folder(std::move(folder)) {}

  bool findNext(FindData& entry) override {
    if (!folder || next >= folder->entries.size()) return false;
    entry = folder->entries[next++].data;
    return true;
  }

 private:
  std::shared_ptr<const ImageFileSystem::Folder> folder;  // null for a search of one name
  std::size_t next = 0;
};

}  // namespace

const FolderEntry* ImageFileSystem::Folder::find(const std::string& upperName) const {
  const auto found = firstByName.find(upperName);
  return found == firstByName.end() ? nullptr : &entries[found->second];
}

ImageFileSystem::ImageFileSystem(FatVolume& volume, char driveLetter, HostFiles& hostFiles)
    : volume(volume),
      drive(caselessName(std::string(1, driveLetter))[0]),
      hostFiles(hostFiles),
      root(rootFolderOf(volume.Geometry())),
      owners(volume.Geometry()) {}

std::shared_ptr<const ImageFileSystem::Folder> ImageFileSystem::read(FolderLocation location,
                                                                     const std::string& folderName,
                                                                     std::uint32_t& sharedCluster) {
  LoadedFolder loaded = loadFolder(volume, location, folderName, &owners, ChainUse::scan);
  sharedCluster = loaded.sharedCluster;
  if (sharedCluster != 0) return nullptr;
  auto folder = std::make_shared<Folder>();
  folder->location = location;
  folder->name = folderName;
  FolderDecoder decoder(loaded.bytes);
  for (DecodedEntry decoded; decoder.next(decoded);) {
    FolderEntry entry = entryOf(decoded, volume.Geometry().type);
    if (!(entry.data.dwFileAttributes & faVolumeID)) {
      if (!entry.slotDamage.empty()) {
        noteDamage("folder " + folderName + ": the long-name slots before " + shownName(entry.shortName) +
                   " are damaged (" + entry.slotDamage + "); it keeps its short name");
      }
      // A DOS box finds an entry by its name: one of a name that an earlier
      // entry has cannot be reached. A long name the code page cannot hold
      // is a look-alike that no path reaches, and that two names may share.
      const std::string upperName = caselessName(entry.data.cFileName);
      const std::string upperShortName = caselessName(entry.shortName);
      const bool byLongName = entry.data.namesExact;
      if ((byLongName && folder->firstByName.contains(upperName)) || folder->firstByName.contains(upperShortName)) {
        noteDamage("folder " + folderName + ": a second entry named \"" + shownName(entry.data.cFileName) +
                   "\"; left out");
        continue;
      }
      if (byLongName) folder->firstByName.emplace(upperName, folder->entries.size());
      folder->firstByName.emplace(upperShortName, folder->entries.size());
    }
    folder->entries.push_back(std::move(entry));
  }
  foldersRead.emplace(keyOf(location), folderName);
  return folder;
}

void ImageFileSystem::noteDamage(std::string line) {
  if (damageSeen.insert(line).second) damage.push_back(std::move(line));
}

FolderLocation ImageFileSystem::locationOf(const FolderEntry& entry, const std::string& folderName) const {
  // Cluster 0 is where a ".." entry names the root folder.
  if (entry.firstCluster == 0 || entry.firstCluster == root.firstCluster) return root;
  return subfolderChain(volume, entry.firstCluster, folderName);
}

std::string ImageFileSystem::leadsBack(FolderLocation location) const {
  for (const PathStep& step : path) {
    if (step.folder->location == location) return " leads back to " + step.folder->name + ", which holds it";
  }
  if (const auto read = foldersRead.find(keyOf(location)); read != foldersRead.end()) {
    return " leads to " + read->second + ", which was read already";
  }
  return {};
}

std::shared_ptr<const ImageFileSystem::Folder> ImageFileSystem::resolve(const std::vector<std::string>& components,
                                                                        std::uint32_t& error) {
  error = errorPathNotFound;
  if (path.empty()) {
    // Nothing is read before the root, so its chain shares no cluster.
    std::uint32_t sharedCluster = 0;
    path.push_back({"", read(root, "\\", sharedCluster)});
    if (!path.back().folder) throw ImageError(volume.ImageName(), "the root folder cannot be read");
  }
  std::size_t kept = 0;
  while (kept + 1 < path.size() && kept < components.size() &&
         path[kept + 1].upperName == caselessName(components[kept])) {
    ++kept;
  }
  path.resize(kept + 1);
  for (std::size_t i = kept; i < components.size(); ++i) {
    const Folder& parent = *path.back().folder;
    const std::string upperName = caselessName(components[i]);
    const FolderEntry* entry = parent.find(upperName);
    if (!entry || !(entry->data.dwFileAttributes & faDirectory)) return nullptr;
    const std::string folderName = childName(parent.name, components[i]);
    const FolderLocation location = locationOf(*entry, folderName);
    std::string problem = leadsBack(location);
    std::shared_ptr<const Folder> folder;
    if (problem.empty()) {
      std::uint32_t sharedCluster = 0;
      folder = read(location, folderName, sharedCluster);
      if (!folder)
        problem = ": its cluster chain runs into cluster " + std::to_string(sharedCluster) +
                  ", which another folder's chain holds";
    }
    if (!problem.empty()) {
      // Only the folder being listed is stepped round; one on the way to it leaves nothing to walk.
      if (i + 1 < components.size()) throw ImageError(volume.ImageName(), "folder " + folderName + problem);
      noteDamage("folder " + folderName + problem + "; not followed");
      error = errorFolderNotFollowed;
      return nullptr;
    }
    path.push_back({upperName, std::move(folder)});
  }
  error = 0;
  return path.back().folder;
}

std::shared_ptr<const ImageFileSystem::Folder> ImageFileSystem::folderAt(const std::string& dosPath,
                                                                         std::uint32_t& error) {
  error = errorPathNotFound;
  if (dosPath.size() < 2 || dosPath[1] != ':' || caselessName(dosPath.substr(0, 1))[0] != drive) return nullptr;
  return resolve(componentsOf(dosPath.substr(2)), error);
}

std::unique_ptr<FileSearch> ImageFileSystem::findFirst(const std::string& pattern, FindData& entry,
                                                       std::uint32_t& error) {
  error = errorPathNotFound;
  if (pattern.size() < 2 || pattern[1] != ':' || caselessName(pattern.substr(0, 1))[0] != drive) return nullptr;
  std::vector<std::string> components = componentsOf(pattern.substr(2));
  if (components.empty()) return nullptr;
  const std::string name = components.back();
  components.pop_back();
  const std::shared_ptr<const Folder> folder = resolve(components, error);
  if (!folder) return nullptr;
  if (name == "*.*" || name == "*") {
    auto search = std::make_unique<ImageSearch>(folder);
    if (!search->findNext(entry)) {
      error = errorNoMoreFiles;
      return nullptr;
    }
    return search;
  }
  const FolderEntry* found = folder->find(caselessName(name));
  if (!found) {
    error = errorFileNotFound;
    return nullptr;
  }
  entry = found->data;
  return std::make_unique<ImageSearch>(nullptr);
}

std::unique_ptr<OutputFile> ImageFileSystem::createNewFile(const std::string& path, std::uint32_t& error) {
  return hostFiles.createNewFile(path, error);
}

std::unique_ptr<OutputFile> ImageFileSystem::createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                                   std::uint32_t& error) {
  return hostFiles.createTemporaryBeside(path, temporaryPath, error);
}

std::unique_ptr<InputFile> ImageFileSystem::openForReading(const std::string& path, std::uint32_t& error) {
  return hostFiles.openForReading(path, error);
}

std::uint32_t ImageFileSystem::replaceFile(const std::string& temporaryPath, const std::string& path) {
  return hostFiles.replaceFile(temporaryPath, path);
}

std::uint32_t ImageFileSystem::deleteFile(const std::string& path) { return hostFiles.deleteFile(path); }

bool ImageFileSystem::fileAttributes(const std::string& path, std::uint32_t& attributes) {
  return hostFiles.fileAttributes(path, attributes);
}
