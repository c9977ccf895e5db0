#include "image/tree/FolderWalk.h"

#include <algorithm>

#include "engine/NameRule.h"
#include "image/io/ImageError.h"
#include "image/report/ShownName.h"

namespace {

// Deeper than any walk goes: the restoration run stops 254 levels down.
constexpr int maxLevels = 256;

void listFolder(FileSystem& fileSystem, const std::string& folder, int level) {
  FindData entry;
  std::uint32_t error = 0;
  const auto search = fileSystem.findFirst(folder + "*.*", entry, error);
  if (!search) return;
  std::vector<std::string> subfolders;
  do {
    // A name no path can hold (a blank one, "\\") leads nowhere a batch file can go.
    if ((entry.dwFileAttributes & (faDirectory | faVolumeID)) == faDirectory && entry.cFileName != "." &&
        entry.cFileName != ".." && restorableName(entry.cFileName)) {
      subfolders.push_back(entry.cFileName);
    }
  } while (search->findNext(entry));
  if (level >= maxLevels) return;
  for (const std::string& name : subfolders) listFolder(fileSystem, folder + name + "\\", level + 1);
}

}  // namespace

bool listTree(FileSystem& fileSystem, const std::string& startFolder) {
  FindData first;
  std::uint32_t error = 0;
  if (!fileSystem.findFirst(startFolder + "*.*", first, error) && error == errorPathNotFound) return false;
  listFolder(fileSystem, startFolder, 1);
  return true;
}

std::string subfolderName(const std::string& folderName, const std::string& name) {
  return (folderName == "\\" ? folderName : folderName + "\\") + shownName(name);
}

FolderLocation subfolderLocation(const FatVolume& volume, const EditableFolder::Entry& entry,
                                 const std::string& folderName) {
  const std::string name = subfolderName(folderName, entry.name);
  const FolderLocation location = subfolderChain(volume, entry.firstCluster, name);
  if (location == rootFolderOf(volume.Geometry())) {
    throw ImageError(volume.ImageName(), "folder " + name + " loops back to the root folder");
  }
  return location;
}

std::vector<WalkStep> subfoldersOf(const FatVolume& volume, const EditableFolder& folder, const WalkStep& at) {
  std::vector<WalkStep> subfolders;
  for (const EditableFolder::Entry& entry : folder.Entries()) {
    if (!entry.IsFolder()) continue;
    subfolders.push_back({subfolderLocation(volume, entry, at.name), subfolderName(at.name, entry.originalName),
                          at.path + entry.originalName + "\\"});
  }
  return subfolders;
}

void walkFolders(FatVolume& volume, const WalkStep& start, bool withoutLongNames, ClusterOwners& owners,
                 const FolderVisit& visit, const KnownSubfolders& known) {
  std::vector<WalkStep> pending{start};
  while (!pending.empty()) {
    const WalkStep next = std::move(pending.back());
    pending.pop_back();
    const std::size_t firstChild = pending.size();
    if (const std::vector<WalkStep>* subfolders = known ? known(next) : nullptr) {
      pending.insert(pending.end(), subfolders->begin(), subfolders->end());
    } else {
      EditableFolder folder(volume, next.location, next.name, withoutLongNames, &owners);
      visit(folder, next.path);
      for (WalkStep& subfolder : subfoldersOf(volume, folder, next)) pending.push_back(std::move(subfolder));
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
  }
}

std::optional<FolderPlace> findFolder(FatVolume& volume, const std::string& dosPath) {
  FolderPlace place{rootFolderOf(volume.Geometry()), "\\"};
  std::size_t from = 3;  // past "C:\"
  for (std::size_t slash = dosPath.find('\\', from); slash != std::string::npos; slash = dosPath.find('\\', from)) {
    EditableFolder folder(volume, place.location, place.name, false, nullptr);
    const std::size_t found = folder.find(dosPath.substr(from, slash - from));
    if (found == CaselessIndex::none || !folder.Entries()[found].IsFolder()) return std::nullopt;
    const EditableFolder::Entry& entry = folder.Entries()[found];
    place = {subfolderLocation(volume, entry, place.name), subfolderName(place.name, entry.name)};
    from = slash + 1;
  }
  return place;
}
