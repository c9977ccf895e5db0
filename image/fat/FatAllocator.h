#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "image/fat/FatVolume.h"
#include "image/io/SectorSink.h"

// Clusters taken to grow folders. They are kept aside, and the FAT read
// through them, until the change is planned; then every copy of the FAT
// (the one in use alone when FAT32 mirroring is off), and on FAT32 the
// free-cluster count, are handed on as whole sectors.
class FatAllocator {
 public:
  explicit FatAllocator(FatVolume& volume);

  // Takes count free clusters, chained after last (the end of a chain) and
  // ending the chain; empty, with nothing taken, when fewer are free. Throws
  // ImageError when a free cluster lies past the end of the image file.
  std::vector<std::uint32_t> extendChain(std::uint32_t last, std::size_t count);
  std::size_t ClustersTaken() const { return taken.size(); }
  // The FAT sectors of every copy written, and the FAT32 information sector,
  // as the clusters taken leave them.
  void writeChanges(SectorSink& sink);

 private:
  void writeFatCopies(SectorSink& sink);
  void writeFreeCount(SectorSink& sink);

  FatVolume& volume;
  std::map<std::uint32_t, std::uint32_t> changed;  // cluster to its new FAT entry
  std::vector<std::uint32_t> taken;
  std::uint32_t nextToTry = 2;
  std::uint32_t countSector = 0;  // FAT32: the information sector, with the free-cluster count; 0 for none
};
