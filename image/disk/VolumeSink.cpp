#include "image/disk/VolumeSink.h"

#include <stdexcept>
#include <string>

VolumeSink::VolumeSink(SectorSink& disk, std::uint64_t offset, std::uint64_t volumeBytes,
                       std::uint32_t volumeSectorBytes, std::uint32_t diskSectorBytes)
    : disk(disk),
      offset(offset),
      volumeBytes(volumeBytes),
      volumeSectorBytes(volumeSectorBytes),
      sectorBytes(diskSectorBytes) {}

std::uint32_t VolumeSink::diskSectorBytes(std::uint64_t offset, std::uint32_t volumeSectorBytes) {
  return offset % volumeSectorBytes == 0 ? volumeSectorBytes : 512;
}

void VolumeSink::write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) {
  const std::uint64_t at = firstSector * volumeSectorBytes;
  if (at > volumeBytes || bytes.size() > volumeBytes - at) {
    // The FAT layer writes only sectors it has read: this would be a fault of the program.
    throw std::logic_error("a change of sector " + std::to_string(firstSector) + " lies outside the volume");
  }
  disk.write(diskSector(at), bytes);
}
