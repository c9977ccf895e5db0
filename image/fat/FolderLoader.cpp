#include "image/fat/FolderLoader.h"

#include <optional>
#include <unordered_set>

#include "image/fat/FatLayout.h"
#include "image/io/ImageError.h"

namespace {

constexpr std::size_t entryBytes = dirEntry::size;
constexpr std::uint64_t maxFolderBytes = maxFolderEntries * entryBytes;
constexpr std::uint32_t maxRunBytes = 256 * 1024;

// Cuts bytes at the first never-used entry from offset on; true when one was found.
bool cutAtEnd(FolderBytes& bytes, std::size_t from) {
  for (std::size_t at = from; at + entryBytes <= bytes.size(); at += entryBytes) {
    if (bytes[at] == dirEntry::neverUsed) {
      bytes.resize(at);
      return true;
    }
  }
  return false;
}

class ChainReader {
 public:
  ChainReader(FatVolume& volume, std::uint32_t firstCluster, const std::string& folderName, ClustersRead& clustersRead)
      : volume(volume),
        geometry(volume.Geometry()),
        next(firstCluster),
        folderName(folderName),
        clustersRead(clustersRead) {}

  // Null when the chain runs into another folder's cluster, which goes to sharedCluster.
  std::optional<FolderBytes> read(std::uint32_t& sharedCluster) {
    FolderBytes bytes;
    for (;;) {
      check(next);
      if (clustersRead.contains(next)) {
        if (ownClusters.contains(next)) fail("its cluster chain loops or is longer than a folder can be");
        sharedCluster = next;
        return std::nullopt;
      }
      const std::uint32_t runStart = next;
      std::uint32_t last = next;
      take(last);
      std::uint32_t clusters = 1;
      // Neighbouring clusters of the chain are read together.
      while (clusters * geometry.ClusterBytes() < maxRunBytes && last < geometry.LastCluster() &&
             volume.fatEntry(last) == last + 1 && ownClusters.size() < maxClusters() &&
             !clustersRead.contains(last + 1)) {
        take(++last);
        ++clusters;
      }
      const std::size_t from = bytes.size();
      bytes.resize(from + std::size_t{clusters} * geometry.ClusterBytes());
      volume.readClusters(runStart, clusters, bytes.data() + from);
      if (cutAtEnd(bytes, from)) return bytes;
      const std::uint32_t entry = volume.fatEntry(last);
      if (volume.isEndOfChain(entry)) return bytes;
      next = entry;
    }
  }

 private:
  std::uint64_t maxClusters() const { return (maxFolderBytes + geometry.ClusterBytes() - 1) / geometry.ClusterBytes(); }

  void take(std::uint32_t cluster) {
    clustersRead.add(cluster);
    ownClusters.insert(cluster);
  }

  void check(std::uint32_t cluster) const {
    if (cluster < 2 || cluster > geometry.LastCluster()) {
      fail(volume.isBadCluster(cluster) ? "its cluster chain runs into a cluster marked bad"
           : cluster < 2
               ? "its cluster chain runs into a free cluster"
               : "its cluster chain points past the end of the volume (cluster " + std::to_string(cluster) + ")");
    }
    if (ownClusters.size() >= maxClusters()) fail("its cluster chain loops or is longer than a folder can be");
  }

  [[noreturn]] void fail(const std::string& problem) const {
    throw ImageError(volume.ImageName(), "folder " + folderName + ": " + problem);
  }

  FatVolume& volume;
  const FatGeometry& geometry;
  std::uint32_t next;
  const std::string& folderName;
  ClustersRead& clustersRead;
  std::unordered_set<std::uint32_t> ownClusters;
};

}  // namespace

std::shared_ptr<const FolderBytes> loadFolder(FatVolume& volume, FolderLocation location, const std::string& folderName,
                                              ClustersRead& clustersRead, std::uint32_t& sharedCluster) {
  if (!location.fixedRoot) {
    std::optional<FolderBytes> bytes =
        ChainReader(volume, location.firstCluster, folderName, clustersRead).read(sharedCluster);
    return bytes ? std::make_shared<const FolderBytes>(std::move(*bytes)) : nullptr;
  }
  const FatGeometry& geometry = volume.Geometry();
  const std::uint32_t sectors =
      (geometry.rootFolderEntries * static_cast<std::uint32_t>(entryBytes) + geometry.bytesPerSector - 1) /
      geometry.bytesPerSector;
  FolderBytes bytes(std::size_t{sectors} * geometry.bytesPerSector);
  volume.readSectors(geometry.rootFolderSector, sectors, bytes.data());
  bytes.resize(std::size_t{geometry.rootFolderEntries} * entryBytes);
  cutAtEnd(bytes, 0);
  return std::make_shared<const FolderBytes>(std::move(bytes));
}
