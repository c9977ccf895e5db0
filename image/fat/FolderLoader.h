#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/fat/FatVolume.h"

// Where a folder's entries lie: the fixed root folder of FAT12/16, or a
// cluster chain.
struct FolderLocation {
  bool fixedRoot = false;
  std::uint32_t firstCluster = 0;

  bool operator==(const FolderLocation&) const = default;
};

using FolderBytes = std::vector<std::uint8_t>;

// The clusters of every folder read so far, so that none is read twice: a
// damaged disk's chains may share clusters, and memory and time must stay in
// proportion to the image whatever it holds.
class ClustersRead {
 public:
  explicit ClustersRead(std::uint32_t lastCluster) : read(std::size_t{lastCluster} + 1) {}
  bool contains(std::uint32_t cluster) const { return read[cluster]; }
  void add(std::uint32_t cluster) { read[cluster] = true; }

 private:
  std::vector<bool> read;
};

// Reads a folder's entries up to its first never-used one, whole clusters
// at a time and runs of neighbouring clusters in one read. Damage on the way
// (a chain that leaves the volume, runs into a free or bad cluster, loops, or
// grows past the size a folder can have) is thrown as ImageError naming the
// folder. A chain that runs into a cluster another folder's chain was read
// from gives null, with that cluster in sharedCluster.
std::shared_ptr<const FolderBytes> loadFolder(FatVolume& volume, FolderLocation location, const std::string& folderName,
                                              ClustersRead& clustersRead, std::uint32_t& sharedCluster);
