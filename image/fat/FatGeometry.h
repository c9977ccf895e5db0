#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/fat/FatLayout.h"

// Where a FAT volume keeps its tables, root folder and clusters, as its boot
// sector gives them. Sector numbers count from the start of the image.
struct FatGeometry {
  FatType type = FatType::fat12;
  std::uint32_t bytesPerSector = 0;
  std::uint32_t sectorsPerCluster = 0;
  std::uint32_t totalSectors = 0;
  std::uint32_t firstFatSector = 0;
  std::uint32_t fatSectors = 0;
  std::uint32_t fatCount = 1;
  // FAT32 may keep one FAT in use and leave the others as they are
  // (mirroring off): only that one is read and written. Else FAT 0 is read
  // and every copy written.
  bool mirrored = true;
  std::uint32_t activeFat = 0;
  std::uint32_t rootFolderSector = 0;   // FAT12/16: the fixed root folder
  std::uint32_t rootFolderEntries = 0;  // FAT12/16
  std::uint32_t rootCluster = 0;        // FAT32: the root folder's first cluster
  std::uint32_t infoSector = 0;  // FAT32: the sector its boot sector names for the free-cluster count; 0 for none
  std::uint32_t firstDataSector = 0;
  std::uint32_t clusterCount = 0;  // clusters 2 to clusterCount + 1 exist
  bool markedDirty = false;        // the boot sector's flag of a volume not shut down cleanly
  std::string label;               // the boot sector's volume label, without its padding; empty for none

  std::uint32_t ClusterBytes() const { return bytesPerSector * sectorsPerCluster; }
  std::uint32_t LastCluster() const { return clusterCount + 1; }
  std::uint64_t VolumeBytes() const { return std::uint64_t{totalSectors} * bytesPerSector; }
  std::uint32_t FatSector(std::uint32_t copy) const { return firstFatSector + copy * fatSectors; }
};

// Reads the geometry from the boot sector, the first 512 bytes of the image. Throws ImageError
// naming imageName and the field that makes no sense, or a FAT32 volume of a
// version or size that FAT32 does not have.
FatGeometry readBootSector(std::span<const std::uint8_t, bootSector::size> sector, const std::string& imageName);

// Whether the sector's BIOS parameter block holds the numbers of a FAT
// volume (sector and cluster sizes, reserved sectors, FATs, media byte):
// a FAT boot sector, however damaged elsewhere, and not the boot code of
// a partitioned disk, which may start with a jump too.
bool hasFatParameters(std::span<const std::uint8_t, bootSector::size> sector);
