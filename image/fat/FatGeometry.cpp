#include "image/fat/FatGeometry.h"

#include <bit>

#include "image/io/ImageError.h"
#include "image/io/LittleEndian.h"

namespace {

std::uint32_t le16(std::span<const std::uint8_t, 512> bytes, std::size_t at) { return loadLe16(bytes.data() + at); }

std::uint32_t le32(std::span<const std::uint8_t, 512> bytes, std::size_t at) { return loadLe32(bytes.data() + at); }

// Cluster counts that decide the FAT type, as every FAT driver reckons them.
constexpr std::uint32_t fat16MinClusters = 4085;
constexpr std::uint32_t fat32MinClusters = 65525;
// Clusters 2 to 0x0FFFFFF6: above come the bad-cluster mark and the ends of chains.
constexpr std::uint32_t fat32MaxClusters = 0x0FFFFFF5;

// FAT32 fields.
constexpr std::size_t extFlagsAt = 40;
constexpr std::uint32_t mirroringOff = 0x80;
constexpr std::uint32_t activeFatBits = 0x0F;
constexpr std::size_t versionAt = 42;
constexpr std::size_t rootClusterAt = 44;
constexpr std::size_t infoSectorAt = 48;

// The byte whose bit 0 marks a volume in use (not shut down cleanly), in the
// extended boot sector that the signature after it announces.
constexpr std::size_t fat16StateAt = 37;
constexpr std::size_t fat32StateAt = 65;
constexpr std::uint8_t dirtyFlag = 0x01;

bool markedDirty(std::span<const std::uint8_t, 512> sector, std::size_t stateAt) {
  const std::uint8_t signature = sector[stateAt + 1];
  return (signature == 0x28 || signature == 0x29) && (sector[stateAt] & dirtyFlag);
}

}  // namespace

FatGeometry readBootSector(std::span<const std::uint8_t, 512> sector, const std::string& imageName) {
  const auto fail = [&](const std::string& problem) {
    throw ImageError(imageName, "not a FAT boot sector: " + problem);
  };
  const auto refuse = [&](const std::string& problem) {
    throw ImageError(imageName, "a FAT32 volume this program does not take: " + problem);
  };
  if (sector[0] != 0xEB && sector[0] != 0xE9) fail("it does not start with a jump instruction");
  if (sector[510] != 0x55 || sector[511] != 0xAA) fail("the signature 55 AA at byte 510 is missing");

  FatGeometry geometry;
  geometry.bytesPerSector = le16(sector, 11);
  geometry.sectorsPerCluster = sector[13];
  const std::uint32_t reservedSectors = le16(sector, 14);
  geometry.fatCount = sector[16];
  const std::uint32_t fatCount = geometry.fatCount;
  geometry.rootFolderEntries = le16(sector, 17);
  geometry.totalSectors = le16(sector, 19) != 0 ? le16(sector, 19) : le32(sector, 32);
  const std::uint32_t totalSectors = geometry.totalSectors;
  const std::uint32_t fatSectors16 = le16(sector, 22);
  geometry.fatSectors = fatSectors16 != 0 ? fatSectors16 : le32(sector, 36);

  const std::uint32_t bps = geometry.bytesPerSector;
  if (bps < 512 || bps > 4096 || !std::has_single_bit(bps)) {
    fail("bytes per sector is " + std::to_string(bps) + " (must be 512, 1024, 2048 or 4096)");
  }
  if (geometry.sectorsPerCluster == 0 || !std::has_single_bit(geometry.sectorsPerCluster)) {
    fail("sectors per cluster is " + std::to_string(geometry.sectorsPerCluster) + " (must be a power of two)");
  }
  if (reservedSectors == 0) fail("there are no reserved sectors");
  if (fatCount == 0) fail("the number of FATs is 0");
  if (totalSectors == 0) fail("the total number of sectors is 0");
  if (geometry.fatSectors == 0) fail("the FAT size is 0");

  const std::uint64_t rootSectors = (std::uint64_t{geometry.rootFolderEntries} * 32 + bps - 1) / bps;
  const std::uint64_t metaSectors = reservedSectors + std::uint64_t{fatCount} * geometry.fatSectors + rootSectors;
  if (metaSectors >= totalSectors) {
    fail("the FATs and root folder (" + std::to_string(metaSectors) + " sectors) fill the whole volume (" +
         std::to_string(totalSectors) + " sectors)");
  }
  geometry.firstFatSector = reservedSectors;
  geometry.rootFolderSector =
      static_cast<std::uint32_t>(reservedSectors + std::uint64_t{fatCount} * geometry.fatSectors);
  geometry.firstDataSector = static_cast<std::uint32_t>(metaSectors);
  geometry.clusterCount = static_cast<std::uint32_t>((totalSectors - metaSectors) / geometry.sectorsPerCluster);
  if (geometry.clusterCount == 0) fail("the data area holds no whole cluster");

  geometry.type = geometry.clusterCount < fat16MinClusters   ? FatType::fat12
                  : geometry.clusterCount < fat32MinClusters ? FatType::fat16
                                                             : FatType::fat32;
  const unsigned bitsPerEntry = geometry.type == FatType::fat12 ? 12 : geometry.type == FatType::fat16 ? 16 : 32;
  const std::uint64_t fatEntries = std::uint64_t{geometry.fatSectors} * bps * 8 / bitsPerEntry;
  if (fatEntries < std::uint64_t{geometry.clusterCount} + 2) {
    fail("the FAT (" + std::to_string(geometry.fatSectors) + " sectors) is too small for " +
         std::to_string(geometry.clusterCount) + " clusters");
  }
  if (geometry.type == FatType::fat32) {
    if (geometry.rootFolderEntries != 0 || fatSectors16 != 0) {
      fail("a volume of " + std::to_string(geometry.clusterCount) +
           " clusters is FAT32, but the boot sector describes a FAT12/16 root folder");
    }
    const std::uint32_t version = le16(sector, versionAt);
    if (version != 0) {
      refuse("its FAT32 version is " + std::to_string(version >> 8) + "." + std::to_string(version & 0xFF) +
             ", and only version 0.0 is known");
    }
    if (geometry.clusterCount > fat32MaxClusters) {
      refuse("its boot sector gives " + std::to_string(geometry.clusterCount) +
             " clusters, more than FAT32 can number (" + std::to_string(fat32MaxClusters) + ")");
    }
    const std::uint32_t extFlags = le16(sector, extFlagsAt);
    if (extFlags & mirroringOff) {
      geometry.mirrored = false;
      geometry.activeFat = extFlags & activeFatBits;
      if (geometry.activeFat >= fatCount) {
        fail("FAT " + std::to_string(geometry.activeFat) + " is the one in use, but there are " +
             std::to_string(fatCount) + " FATs");
      }
    }
    geometry.rootCluster = le32(sector, rootClusterAt);
    if (geometry.rootCluster < 2 || geometry.rootCluster > geometry.LastCluster()) {
      fail("the root folder's cluster " + std::to_string(geometry.rootCluster) + " is outside the volume");
    }
    geometry.infoSector = le16(sector, infoSectorAt);
    geometry.markedDirty = markedDirty(sector, fat32StateAt);
  } else {
    if (geometry.rootFolderEntries == 0) fail("a FAT12/16 volume without root folder entries");
    geometry.markedDirty = markedDirty(sector, fat16StateAt);
  }
  return geometry;
}
