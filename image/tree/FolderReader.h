#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/FindData.h"
#include "image/fat/FatGeometry.h"
#include "image/fat/FolderLoader.h"
#include "image/fat/LongNameSlots.h"

// One entry of a folder as it lies on disk.
struct FolderEntry {
  FindData data;          // long name (or the short one), short name when separate, attributes
  std::string shortName;  // the 8.3 name as stored
  std::uint32_t firstCluster = 0;
  std::string slotDamage;  // why the long-name slots before it give no name; empty when they are sound or absent
};

// Goes through a loaded folder's entries in their order on disk: deleted
// entries skipped, long names joined to their short entries.
class FolderReader {
 public:
  FolderReader(std::vector<std::uint8_t> bytes, FatType type) : bytes(std::move(bytes)), type(type) {}

  // False after the last entry.
  bool next(FolderEntry& entry);

 private:
  std::vector<std::uint8_t> bytes;
  FatType type;
  std::size_t offset = 0;
  LongNameSlots slots;
};
