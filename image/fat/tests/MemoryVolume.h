#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "image/fat/FatVolume.h"
#include "image/fat/LongNameSlots.h"
#include "image/io/SectorSink.h"

// A small FAT12 volume in memory, for the FAT layer's own tests: sectors of
// 512 bytes, a cluster a sector, two FATs and a root folder of 16 entries.
class MemoryVolume {
 public:
  explicit MemoryVolume(std::uint32_t clusters = 64);

  // The FAT entry of cluster, in both FATs.
  void setFat(std::uint32_t cluster, std::uint32_t value);
  // Each cluster chained to the next, the last ending the chain.
  void chain(const std::vector<std::uint32_t>& clusters);
  std::span<std::uint8_t> cluster(std::uint32_t cluster);
  std::span<std::uint8_t> rootFolder();
  // The volume as its bytes are now.
  FatVolume open() const;
  std::vector<std::uint8_t>& Bytes() { return bytes; }

 private:
  std::uint32_t firstDataSector() const;

  std::vector<std::uint8_t> bytes;
  std::uint32_t fatSectors;
};

// A short entry of these 11 bytes of name, attributes and first cluster.
DirectoryEntry shortEntry(const std::string& name11, std::uint8_t attributes, std::uint32_t firstCluster = 0);
// The long-name slots of name for the short entry of name11, and the entry.
std::vector<DirectoryEntry> namedEntry(std::u16string_view name, const std::string& name11, std::uint8_t attributes,
                                       std::uint32_t firstCluster = 0);
// The entries one after the other, from the start of folder.
void placeEntries(std::span<std::uint8_t> folder, const std::vector<DirectoryEntry>& entries);

// What a change hands on, sector by sector.
class RecordedSectors final : public SectorSink {
 public:
  void write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) override;
  // The bytes handed on for sector; empty when none were.
  std::vector<std::uint8_t> of(std::uint64_t sector) const;
  std::size_t Count() const { return sectors.size(); }

 private:
  std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> sectors;
};
