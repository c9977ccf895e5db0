#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/FatVolume.h"

// Where a folder's entries lie: the fixed root folder of FAT12/16, or a
// cluster chain.
struct FolderLocation {
  bool fixedRoot = false;
  std::uint32_t firstCluster = 0;

  bool operator==(const FolderLocation&) const = default;
};

using FolderBytes = std::vector<std::uint8_t>;

// Reads a folder's entries up to its first never-used one, whole clusters
// at a time and runs of neighbouring clusters in one read. Damage on the way
// (a chain that leaves the volume, runs into a free or bad cluster, or grows
// past the size a folder can have, as a loop does) is thrown as ImageError
// naming the folder.
std::shared_ptr<const FolderBytes> loadFolder(FatVolume& volume, FolderLocation location,
                                              const std::string& folderName);
