#include "image/tree/FolderWalk.h"

#include <algorithm>

#include "image/io/ImageError.h"
#include "image/report/ShownName.h"

std::string subfolderName(const std::string& folderName, const std::string& name) {
  return (folderName == "\\" ? folderName : folderName + "\\") + shownName(name);
}

ClusterClaims::ClusterClaims(const FatVolume& volume)
    : imageName(volume.ImageName()), held(std::size_t{volume.Geometry().LastCluster()} + 1) {}

void ClusterClaims::claim(const EditableFolder& folder) {
  for (const std::uint32_t cluster : folder.Clusters()) {
    if (held[cluster]) {
      throw ImageError(imageName, "folder " + folder.Name() + " shares cluster " + std::to_string(cluster) +
                                      " with a folder met before it");
    }
    held[cluster] = true;
  }
}

FolderLocation subfolderLocation(const FatVolume& volume, const EditableFolder::Entry& entry,
                                 const std::string& folderName) {
  const FatGeometry& geometry = volume.Geometry();
  const std::string name = subfolderName(folderName, entry.name);
  if (entry.firstCluster < 2 || entry.firstCluster > geometry.LastCluster()) {
    throw ImageError(volume.ImageName(), "folder " + name + ": its first cluster " +
                                             std::to_string(entry.firstCluster) + " is outside the volume");
  }
  if (geometry.type == FatType::fat32 && entry.firstCluster == geometry.rootCluster) {
    throw ImageError(volume.ImageName(), "folder " + name + " loops back to the root folder");
  }
  return FolderLocation{.fixedRoot = false, .firstCluster = entry.firstCluster};
}

void walkFolders(FatVolume& volume, FolderLocation start, const std::string& startName, const std::string& startPath,
                 bool withoutLongNames, const FolderVisit& visit) {
  struct Pending {
    FolderLocation location;
    std::string name;  // as messages about the image give it: "\Work\Old reports"
    std::string path;  // as the DOS machine writes it: "C:\Work\Old reports\"
  };
  ClusterClaims claims(volume);
  std::vector<Pending> pending{{start, startName, startPath}};
  while (!pending.empty()) {
    const Pending next = std::move(pending.back());
    pending.pop_back();
    EditableFolder folder(volume, next.location, next.name, withoutLongNames);
    claims.claim(folder);
    visit(folder, next.path);
    const std::size_t firstChild = pending.size();
    for (const EditableFolder::Entry& entry : folder.Entries()) {
      if (!entry.IsFolder()) continue;
      pending.push_back({subfolderLocation(volume, entry, next.name), subfolderName(next.name, entry.originalName),
                         next.path + entry.originalName + "\\"});
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
  }
}

std::optional<FolderPlace> findFolder(FatVolume& volume, const std::string& dosPath) {
  const FatGeometry& geometry = volume.Geometry();
  FolderPlace place{geometry.type == FatType::fat32
                        ? FolderLocation{.fixedRoot = false, .firstCluster = geometry.rootCluster}
                        : FolderLocation{.fixedRoot = true, .firstCluster = 0},
                    "\\"};
  std::size_t from = 3;  // past "C:\"
  for (std::size_t slash = dosPath.find('\\', from); slash != std::string::npos; slash = dosPath.find('\\', from)) {
    EditableFolder folder(volume, place.location, place.name, false);
    const EditableFolder::Entry* entry = folder.find(dosPath.substr(from, slash - from));
    if (!entry || !entry->IsFolder()) return std::nullopt;
    place = {subfolderLocation(volume, *entry, place.name), subfolderName(place.name, entry->name)};
    from = slash + 1;
  }
  return place;
}
