#include "image/fat/ClusterChain.h"

#include "image/fat/FatLayout.h"
#include "image/io/ImageError.h"

namespace {

// Neighbouring clusters are read together, up to this many bytes.
constexpr std::uint64_t maxRunBytes = 256 * 1024;

}  // namespace

ChainReader::ChainReader(FatVolume& volume, std::uint32_t firstCluster, const std::string& folderName,
                         ClusterOwners* owners, ChainUse use)
    : volume(volume),
      geometry(volume.Geometry()),
      folderName(folderName),
      owners(owners),
      use(use),
      maxClusters((std::uint64_t{maxFolderEntries} * dirEntry::size + geometry.ClusterBytes() - 1) /
                  geometry.ClusterBytes()),
      nextCluster(firstCluster) {}

bool ChainReader::next(ClusterRun& run) {
  if (ended || !mayTake(nextCluster)) return false;
  run = {nextCluster, 1};
  take(nextCluster);
  std::uint32_t last = nextCluster;
  while (std::uint64_t{run.count + 1} * geometry.ClusterBytes() <= maxRunBytes && last < geometry.LastCluster() &&
         volume.fatEntry(last) == last + 1 && clusters.size() < maxClusters &&
         !(owners && use == ChainUse::scan && owners->isHeld(last + 1)) && !own.contains(last + 1)) {
    take(++last);
    ++run.count;
  }
  const std::uint32_t entry = volume.fatEntry(last);
  ended = volume.isEndOfChain(entry);
  nextCluster = entry;
  return true;
}

bool ChainReader::mayTake(std::uint32_t cluster) {
  if (cluster < 2 || cluster > geometry.LastCluster()) {
    fail(volume.isBadCluster(cluster) ? "its cluster chain runs into a cluster marked bad"
         : cluster < 2
             ? "its cluster chain runs into a free cluster"
             : "its cluster chain points past the end of the volume (cluster " + std::to_string(cluster) + ")");
  }
  if (clusters.size() >= maxClusters || own.contains(cluster)) {
    fail("its cluster chain loops or is longer than a folder can be");
  }
  if (owners && use == ChainUse::scan && owners->isHeld(cluster)) {
    sharedCluster = cluster;
    return false;
  }
  return true;
}

void ChainReader::take(std::uint32_t cluster) {
  clusters.push_back(cluster);
  own.insert(cluster);
  if (owners && use == ChainUse::scan) owners->hold(cluster);
}

void ChainReader::claim() {
  if (!owners) return;
  for (const std::uint32_t cluster : clusters) {
    if (owners->isHeld(cluster)) {
      throw ImageError(volume.ImageName(), "folder " + folderName + " shares cluster " + std::to_string(cluster) +
                                               " with a folder met before it");
    }
    owners->hold(cluster);
  }
}

void ChainReader::fail(const std::string& problem) const {
  throw ImageError(volume.ImageName(), "folder " + folderName + ": " + problem);
}
