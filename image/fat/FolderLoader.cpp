#include "image/fat/FolderLoader.h"

#include "image/fat/FatLayout.h"

namespace {

// Cuts bytes at the first never-used entry from offset on; true when one was found.
bool cutAtEnd(std::vector<std::uint8_t>& bytes, std::size_t from) {
  for (std::size_t at = from; at + dirEntry::size <= bytes.size(); at += dirEntry::size) {
    if (bytes[at] == dirEntry::neverUsed) {
      bytes.resize(at);
      return true;
    }
  }
  return false;
}

void readRun(FatVolume& volume, ClusterRun run, std::vector<std::uint8_t>& bytes) {
  const std::size_t from = bytes.size();
  bytes.resize(from + std::size_t{run.count} * volume.Geometry().ClusterBytes());
  volume.readClusters(run.first, run.count, bytes.data() + from);
}

}  // namespace

LoadedFolder loadFolder(FatVolume& volume, FolderLocation location, const std::string& folderName,
                        ClusterOwners* owners, ChainUse use) {
  const FatGeometry& geometry = volume.Geometry();
  LoadedFolder folder;
  if (location.fixedRoot) {
    const std::uint32_t sectors = static_cast<std::uint32_t>(
        (std::uint64_t{geometry.rootFolderEntries} * dirEntry::size + geometry.bytesPerSector - 1) /
        geometry.bytesPerSector);
    folder.bytes.resize(std::size_t{sectors} * geometry.bytesPerSector);
    volume.readSectors(geometry.rootFolderSector, sectors, folder.bytes.data());
    if (use == ChainUse::scan) {
      folder.bytes.resize(std::size_t{geometry.rootFolderEntries} * dirEntry::size);
      cutAtEnd(folder.bytes, 0);
    }
    return folder;
  }
  ChainReader chain(volume, location.firstCluster, folderName, owners, use);
  ClusterRun run;
  if (use == ChainUse::edit) {
    // The whole chain is known good before a byte of it is read.
    std::vector<ClusterRun> runs;
    while (chain.next(run)) runs.push_back(run);
    chain.claim();
    for (const ClusterRun& each : runs) readRun(volume, each, folder.bytes);
  } else {
    while (chain.next(run)) {
      const std::size_t from = folder.bytes.size();
      readRun(volume, run, folder.bytes);
      if (cutAtEnd(folder.bytes, from)) break;
    }
    folder.sharedCluster = chain.SharedCluster();
    if (folder.sharedCluster != 0) folder.bytes.clear();
  }
  folder.clusters = chain.Clusters();
  return folder;
}
