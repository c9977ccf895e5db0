#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/disk/PartitionTable.h"
#include "image/io/ImageReader.h"

// Where on the disk file the volume a command works on lies; the whole
// file (a bare volume) unless a partition was chosen.
struct VolumePlace {
  std::uint64_t offset = 0;
  std::optional<std::uint64_t> size;  // none: to the end of the disk
};

// The volumes of a disk as DOS would see them: each partition with the
// letter DOS gives it and what it holds.
struct DiskVolume {
  Partition partition;
  char letter = 0;     // none: 0
  std::string fat;     // "FAT12", "FAT16", "FAT32"; empty when it holds no FAT volume
  std::string label;   // from its boot sector
  std::string notFat;  // why it holds no FAT volume
};

struct DiskVolumes {
  PartitionTable table;  // kind none: the disk is one bare volume
  std::vector<DiskVolume> volumes;
};

// The disk file (or device) at path, read-only. Throws ImageError with the
// system's reason when it cannot be opened.
std::unique_ptr<ImageReader> openDisk(const std::string& path);

// The volumes of the disk; a disk whose sector 0 is a FAT boot sector (by
// its parameters, not its jump alone) holds no table.
DiskVolumes readDiskVolumes(const std::shared_ptr<ImageReader>& disk);

// The volume at place of the disk file at path, for the FAT layer.
std::unique_ptr<ImageReader> openVolume(const std::string& path, const VolumePlace& place);

// The volumes as lines of a table, a heading first, and a line for each
// partition not followed and why.
std::vector<std::string> volumeLines(const DiskVolumes& disk);
