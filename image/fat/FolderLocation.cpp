#include "image/fat/FolderLocation.h"

#include "image/io/ImageError.h"

FolderLocation rootFolderOf(const FatGeometry& geometry) {
  return geometry.type == FatType::fat32 ? FolderLocation{.fixedRoot = false, .firstCluster = geometry.rootCluster}
                                         : FolderLocation{.fixedRoot = true, .firstCluster = 0};
}

FolderLocation subfolderChain(const FatVolume& volume, std::uint32_t firstCluster, const std::string& folderName) {
  if (firstCluster < 2 || firstCluster > volume.Geometry().LastCluster()) {
    throw ImageError(volume.ImageName(), "folder " + folderName + ": its first cluster " +
                                             std::to_string(firstCluster) + " is outside the volume");
  }
  return {.fixedRoot = false, .firstCluster = firstCluster};
}
