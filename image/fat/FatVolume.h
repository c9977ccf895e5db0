#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/fat/FatGeometry.h"
#include "image/io/ImageReader.h"

// A FAT12/16/32 volume that fills an image, read-only: its geometry, the
// FAT in use (read a piece at a time, so memory does not grow with the
// volume) and its sectors.
class FatVolume {
 public:
  // Reads the boot sector; throws ImageError, also for a volume whose FATs
  // and root folder lie past the end of the image, before anything is sized
  // from it.
  explicit FatVolume(std::unique_ptr<ImageReader> image);

  const FatGeometry& Geometry() const { return geometry; }
  const std::string& ImageName() const { return image->Name(); }

  // What the FAT in use holds for cluster (0 to LastCluster), FAT32 entries masked to 28 bits.
  std::uint32_t fatEntry(std::uint32_t cluster);
  // True for an entry that ends a chain; bad-cluster marks are not ends.
  bool isEndOfChain(std::uint32_t entry) const;
  bool isBadCluster(std::uint32_t entry) const;

  // When the volume is marked as not shut down cleanly or as having had a
  // disk error (in its boot sector or FAT), why, and what to do: the disk
  // must be checked before anything trusts its folders; or when the image
  // ends before the volume its boot sector describes (a copy cut short),
  // which nothing may change. Empty when none of these.
  std::string diskCheckAdvice();

  void readSectors(std::uint32_t sector, std::uint32_t count, std::uint8_t* buffer);
  // count clusters from cluster on, which must lie within the volume.
  void readClusters(std::uint32_t cluster, std::uint32_t count, std::uint8_t* buffer);

 private:
  std::uint8_t fatByte(std::uint64_t offset);
  // count (2 or 4) bytes of the FAT from offset, little-endian.
  std::uint32_t fatBytes(std::uint64_t offset, std::size_t count);

  std::unique_ptr<ImageReader> image;
  FatGeometry geometry;
  std::vector<std::uint8_t> fatWindow;  // a piece of the FAT, read on demand
  std::uint64_t fatWindowStart = 0;
  std::uint64_t fatWindowSize = 0;
};
