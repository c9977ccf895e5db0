#pragma once

#include <cstdint>

#include "image/io/SectorSink.h"

// The sectors a change writes into a volume, handed on as the sectors of
// the disk it lies on. A write outside the volume is refused, so nothing
// around it (the partition table, the other partitions, a container's
// own structures) can be written by a change of the volume.
class VolumeSink final : public SectorSink {
 public:
  // The volume lies at offset (bytes, a multiple of 512) of the disk, whose
  // sectors the change names in diskSectorBytes.
  VolumeSink(SectorSink& disk, std::uint64_t offset, std::uint64_t volumeBytes, std::uint32_t volumeSectorBytes,
             std::uint32_t diskSectorBytes);

  // The size of the disk's sectors as the change names them: the volume's
  // own where the offset is a whole number of them, else 512.
  static std::uint32_t diskSectorBytes(std::uint64_t offset, std::uint32_t volumeSectorBytes);
  // The disk's sector that holds byte at of the volume.
  std::uint64_t diskSector(std::uint64_t at) const { return (offset + at) / sectorBytes; }
  std::uint32_t SectorBytes() const { return sectorBytes; }

  void enterPlace(const std::string& place) override { disk.enterPlace(place); }
  void write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) override;

 private:
  SectorSink& disk;
  std::uint64_t offset;
  std::uint64_t volumeBytes;
  std::uint32_t volumeSectorBytes;
  std::uint32_t sectorBytes;
};
