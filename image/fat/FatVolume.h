#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/fat/FatGeometry.h"
#include "image/io/ImageFile.h"

// A FAT12/16/32 volume in an image file, read-only: its geometry, the FAT
// in use (read a piece at a time, so memory does not grow with the volume)
// and its sectors.
class FatVolume {
 public:
  // Opens the image and reads its boot sector; throws ImageError, also for a
  // volume larger than the image, before anything is sized from it.
  explicit FatVolume(const std::string& imagePath);

  const FatGeometry& Geometry() const { return geometry; }
  const std::string& ImageName() const { return image.Name(); }

  // What the FAT in use holds for cluster (0 to LastCluster), FAT32 entries masked to 28 bits.
  std::uint32_t fatEntry(std::uint32_t cluster);
  // True for an entry that ends a chain; bad-cluster marks are not ends.
  bool isEndOfChain(std::uint32_t entry) const;
  bool isBadCluster(std::uint32_t entry) const;

  // When the volume is marked as not shut down cleanly or as having had a
  // disk error (in its boot sector or FAT), why, and what to do: the disk
  // must be checked before anything trusts its folders. Empty when neither.
  std::string diskCheckAdvice();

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
