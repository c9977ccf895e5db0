#pragma once

#include <cstdint>
#include <span>
#include <string>

enum class FatType { fat12, fat16, fat32 };

// Where a FAT volume keeps its tables, root folder and clusters, as its boot
// sector gives them. Sector numbers count from the start of the image.
struct FatGeometry {
  FatType type = FatType::fat12;
  std::uint32_t bytesPerSector = 0;
  std::uint32_t sectorsPerCluster = 0;
  std::uint32_t firstFatSector = 0;
  std::uint32_t fatSectors = 0;
  std::uint32_t rootFolderSector = 0;   // FAT12/16: the fixed root folder
  std::uint32_t rootFolderEntries = 0;  // FAT12/16
  std::uint32_t rootCluster = 0;        // FAT32: the root folder's first cluster
  std::uint32_t firstDataSector = 0;
  std::uint32_t clusterCount = 0;       // clusters 2 to clusterCount + 1 exist

  std::uint32_t ClusterBytes() const { return bytesPerSector * sectorsPerCluster; }
  std::uint32_t LastCluster() const { return clusterCount + 1; }
};

// Reads the geometry from the first 512 bytes of the image. Throws ImageError
// naming imageName and the field that makes no sense.
FatGeometry readBootSector(std::span<const std::uint8_t, 512> sector, const std::string& imageName);
