#include "image/fat/FatGeometry.h"

#include <bit>

#include "image/fat/FatLayout.h"
#include "image/io/ImageError.h"

namespace {

std::uint32_t field(std::span<const std::uint8_t, bootSector::size> sector, DiskField at) {
  return loadField(sector.data(), at);
}

bool markedDirty(std::span<const std::uint8_t, bootSector::size> sector, std::size_t stateAt) {
  const std::uint8_t signature = sector[stateAt + 1];
  return (signature == 0x28 || signature == 0x29) && (sector[stateAt] & bootSector::dirtyFlag);
}

std::string labelAt(std::span<const std::uint8_t, bootSector::size> sector, std::size_t stateAt, std::size_t at) {
  if (sector[stateAt + 1] != 0x29) return {};
  std::string label(reinterpret_cast<const char*>(sector.data() + at), bootSector::labelBytes);
  label.erase(label.find_last_not_of(' ') + 1);
  return label == "NO NAME" ? std::string() : label;
}

}  // namespace

bool hasFatParameters(std::span<const std::uint8_t, bootSector::size> sector) {
  const std::uint32_t bps = field(sector, bootSector::bytesPerSector);
  const std::uint32_t sectorsPerCluster = field(sector, bootSector::sectorsPerCluster);
  const std::uint32_t media = field(sector, bootSector::media);
  return bps >= 512 && bps <= 4096 && std::has_single_bit(bps) && std::has_single_bit(sectorsPerCluster) &&
         field(sector, bootSector::reservedSectors) != 0 && field(sector, bootSector::fatCount) != 0 &&
         (media == 0xF0 || media >= 0xF8);
}

FatGeometry readBootSector(std::span<const std::uint8_t, bootSector::size> sector, const std::string& imageName) {
  const auto fail = [&](const std::string& problem) {
    throw ImageError(imageName, "not a FAT boot sector: " + problem, ImageError::Kind::notUnderstood);
  };
  const auto refuse = [&](const std::string& problem) {
    throw ImageError(imageName, "a FAT32 volume this program does not take: " + problem,
                     ImageError::Kind::notUnderstood);
  };
  if (sector[bootSector::jumpAt] != 0xEB && sector[bootSector::jumpAt] != 0xE9)
    fail("it does not start with a jump instruction");
  if (sector[bootSector::signatureAt] != 0x55 || sector[bootSector::signatureAt + 1] != 0xAA)
    fail("the signature 55 AA at byte 510 is missing");

  FatGeometry geometry;
  geometry.bytesPerSector = field(sector, bootSector::bytesPerSector);
  geometry.sectorsPerCluster = field(sector, bootSector::sectorsPerCluster);
  const std::uint32_t reservedSectors = field(sector, bootSector::reservedSectors);
  geometry.fatCount = field(sector, bootSector::fatCount);
  const std::uint32_t fatCount = geometry.fatCount;
  geometry.rootFolderEntries = field(sector, bootSector::rootFolderEntries);
  const std::uint32_t totalSectors16 = field(sector, bootSector::totalSectors16);
  geometry.totalSectors = totalSectors16 != 0 ? totalSectors16 : field(sector, bootSector::totalSectors32);
  const std::uint32_t totalSectors = geometry.totalSectors;
  const std::uint32_t fatSectors16 = field(sector, bootSector::fatSectors16);
  geometry.fatSectors = fatSectors16 != 0 ? fatSectors16 : field(sector, bootSector::fatSectors32);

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

  const std::uint64_t rootSectors = (std::uint64_t{geometry.rootFolderEntries} * dirEntry::size + bps - 1) / bps;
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
  const unsigned bitsPerEntry = fatEntry::bits(geometry.type);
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
    const std::uint32_t version = field(sector, bootSector::version);
    if (version != 0) {
      refuse("its FAT32 version is " + std::to_string(version >> 8) + "." + std::to_string(version & 0xFF) +
             ", and only version 0.0 is known");
    }
    if (geometry.clusterCount > fat32MaxClusters) {
      refuse("its boot sector gives " + std::to_string(geometry.clusterCount) +
             " clusters, more than FAT32 can number (" + std::to_string(fat32MaxClusters) + ")");
    }
    const std::uint32_t extFlags = field(sector, bootSector::extFlags);
    if (extFlags & bootSector::mirroringOff) {
      geometry.mirrored = false;
      geometry.activeFat = extFlags & bootSector::activeFatBits;
      if (geometry.activeFat >= fatCount) {
        fail("FAT " + std::to_string(geometry.activeFat) + " is the one in use, but there are " +
             std::to_string(fatCount) + " FATs");
      }
    }
    geometry.rootCluster = field(sector, bootSector::rootCluster);
    if (geometry.rootCluster < 2 || geometry.rootCluster > geometry.LastCluster()) {
      fail("the root folder's cluster " + std::to_string(geometry.rootCluster) + " is outside the volume");
    }
    geometry.infoSector = field(sector, bootSector::infoSector);
    geometry.markedDirty = markedDirty(sector, bootSector::fat32StateAt);
    geometry.label = labelAt(sector, bootSector::fat32StateAt, bootSector::fat32LabelAt);
  } else {
    if (geometry.rootFolderEntries == 0) fail("a FAT12/16 volume without root folder entries");
    geometry.markedDirty = markedDirty(sector, bootSector::fat16StateAt);
    geometry.label = labelAt(sector, bootSector::fat16StateAt, bootSector::fat16LabelAt);
  }
  return geometry;
}
