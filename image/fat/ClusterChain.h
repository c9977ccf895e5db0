#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "image/fat/FatVolume.h"

// Which clusters the folders read so far hold, one owner each. A damaged
// disk's chains may share clusters (a chain that loops back, folders
// cross-linked): no cluster is read for two folders, nor written for two,
// so that time, memory and changes stay in proportion to the image.
class ClusterOwners {
 public:
  explicit ClusterOwners(const FatGeometry& geometry) : held(std::size_t{geometry.LastCluster()} + 1) {}
  bool isHeld(std::uint32_t cluster) const { return held[cluster]; }
  void hold(std::uint32_t cluster) { held[cluster] = true; }

 private:
  std::vector<bool> held;  // by cluster
};

// What a folder's chain is read for, which decides what its damage does.
// A scan steps round a folder whose chain runs into a cluster another
// folder holds, and reads up to the folder's first never-used entry; an
// edit refuses such a folder and follows the whole chain, every cluster of
// which a change may write.
enum class ChainUse { scan, edit };

// Neighbouring clusters of a chain, read in one piece.
struct ClusterRun {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// Follows a folder's cluster chain through the FAT in use, a run of
// neighbouring clusters at a time. Damage is thrown as ImageError naming
// the folder: a chain that leaves the volume, runs into a free or bad
// cluster, loops, or grows past the size a folder can have; for an edit,
// also one that shares a cluster with a folder the owners hold (claim).
class ChainReader {
 public:
  // owners, when given, are the clusters of the folders read before.
  ChainReader(FatVolume& volume, std::uint32_t firstCluster, const std::string& folderName, ClusterOwners* owners,
              ChainUse use);

  // The next run of the chain; false after its last cluster, or, for a
  // scan, where it runs into a cluster another folder holds (SharedCluster).
  bool next(ClusterRun& run);
  // For a scan: the cluster of another folder the chain ran into; 0 when none.
  std::uint32_t SharedCluster() const { return sharedCluster; }
  // For an edit, once the chain is followed: the owners hold its clusters,
  // or a cluster another folder holds is thrown as ImageError.
  void claim();
  // The clusters taken so far, in the chain's order.
  const std::vector<std::uint32_t>& Clusters() const { return clusters; }

 private:
  // Checks the cluster the chain goes to next; false, for a scan, at one another folder holds.
  bool mayTake(std::uint32_t cluster);
  void take(std::uint32_t cluster);
  [[noreturn]] void fail(const std::string& problem) const;

  FatVolume& volume;
  const FatGeometry& geometry;
  const std::string& folderName;
  ClusterOwners* owners;
  ChainUse use;
  std::uint64_t maxClusters;
  std::uint32_t nextCluster;
  bool ended = false;
  std::uint32_t sharedCluster = 0;
  std::vector<std::uint32_t> clusters;
  std::unordered_set<std::uint32_t> own;
};
