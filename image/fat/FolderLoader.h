#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/fat/ClusterChain.h"
#include "image/fat/FatVolume.h"
#include "image/fat/FolderLocation.h"

// A folder's entries as they lie in the image.
struct LoadedFolder {
  // Whole sectors of the fixed root folder, whole clusters of a chain;
  // for a scan, cut at the first never-used entry.
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> clusters;  // in the chain's order; none for the fixed root folder
  // For a scan: the cluster of another folder that the chain runs into, in
  // which case the folder is not read (bytes stay empty); 0 when none.
  std::uint32_t sharedCluster = 0;
};

// Reads the folder at location, named folderName in messages, for use,
// whole clusters at a time and runs of neighbouring clusters in one read;
// owners, when given, hold the clusters of the folders read before it and
// take its own. Damage is thrown as ChainReader throws it.
LoadedFolder loadFolder(FatVolume& volume, FolderLocation location, const std::string& folderName,
                        ClusterOwners* owners, ChainUse use);
