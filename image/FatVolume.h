#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/FatGeometry.h"
#include "image/ImageFile.h"

// A FAT12/16/32 volume in an image file, read-only: its geometry, its first
// FAT (read a piece at a time, so memory does not grow with the volume) and
// its sectors.
class FatVolume {
 public:
  // Opens the image and reads its boot sector; throws ImageError.
  explicit FatVolume(const std::string& imagePath);

  const FatGeometry& Geometry() const { return geometry; }
  const std::string& ImageName() const { return image.Name(); }

  // What the FAT holds for cluster (2 to LastCluster), FAT32 entries masked to 28 bits.
  std::uint32_t fatEntry(std::uint32_t cluster);
  // True for an entry that ends a chain; bad-cluster marks are not ends.
  bool isEndOfChain(std::uint32_t entry) const;
  bool isBadCluster(std::uint32_t entry) const;

  void readSectors(std::uint32_t sector, std::uint32_t count, std::uint8_t* buffer);
  // count clusters from cluster on, which must lie within the volume.
  void readClusters(std::uint32_t cluster, std::uint32_t count, std::uint8_t* buffer);

 private:
  std::uint8_t fatByte(std::uint64_t offset);

  ImageFile image;
  FatGeometry geometry;
  std::vector<std::uint8_t> fatWindow;  // a piece of the FAT, read on demand
  std::uint64_t fatWindowStart = 0;
  std::uint64_t fatWindowSize = 0;
};
