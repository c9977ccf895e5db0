#pragma once

#include <cstdint>
#include <string>

#include "image/fat/FatVolume.h"

// Where a folder's entries lie: the fixed root folder of FAT12/16, or a
// cluster chain.
struct FolderLocation {
  bool fixedRoot = false;
  std::uint32_t firstCluster = 0;

  bool operator==(const FolderLocation&) const = default;
};

// Where the root folder lies: fixed on FAT12/16, a chain on FAT32.
FolderLocation rootFolderOf(const FatGeometry& geometry);

// The chain of the folder named folderName (for messages) whose entry gives
// it firstCluster; throws ImageError when that lies outside the volume.
FolderLocation subfolderChain(const FatVolume& volume, std::uint32_t firstCluster, const std::string& folderName);
