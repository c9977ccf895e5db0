#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FindData.h"
#include "image/FatVolume.h"
#include "image/LongNameSlots.h"

// Where a folder's entries lie: the fixed root folder of FAT12/16, or a
// cluster chain.
struct FolderLocation {
  bool fixedRoot = false;
  std::uint32_t firstCluster = 0;

  bool operator==(const FolderLocation&) const = default;
};

// One entry of a folder as it lies on disk.
struct FolderEntry {
  FindData data;          // long name (or the short one), short name when separate, attributes
  std::string shortName;  // the 8.3 name as stored
  std::uint32_t firstCluster = 0;
};

// Reads a folder's entries in their order on disk, one cluster at a time:
// deleted entries skipped, long names joined to their short entries. Any
// damage on the way (a chain that leaves the volume, loops, or grows past
// the size a folder can have) is thrown as ImageError naming the folder.
class FolderReader {
 public:
  FolderReader(FatVolume& volume, FolderLocation location, std::string folderName);

  // False after the last entry.
  bool next(FolderEntry& entry);

 private:
  const std::uint8_t* nextRawEntry();
  bool loadNextBlock();
  [[noreturn]] void fail(const std::string& problem) const;

  FatVolume& volume;
  FolderLocation location;
  std::string folderName;
  std::vector<std::uint8_t> block;  // one cluster, or one sector of the fixed root
  std::size_t offset = 0;
  std::uint32_t cluster = 0;        // the cluster in block
  std::uint32_t blocksRead = 0;
  bool ended = false;
  LongNameSlots slots;
};
