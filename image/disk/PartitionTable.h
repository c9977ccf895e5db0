#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/io/ImageReader.h"

// Sector numbers of a partition table count 512-byte sectors from the start of the disk.
inline constexpr std::uint32_t tableSectorBytes = 512;

struct Partition {
  unsigned number = 0;  // as Linux numbers it: 1-4 primary, 5 on the logical drives in chain order; GPT from 1
  bool gpt = false;
  std::uint8_t typeCode = 0;  // MBR
  std::string gptType;        // GPT: the type GUID, "C12A7328-F81F-11D2-BA4B-00A0C93EC93B"
  bool active = false;
  bool logical = false;
  std::uint64_t firstSector = 0;
  std::uint64_t sectors = 0;
  // Why the partition is not followed (it starts past the end of the disk,
  // overlaps another); empty when it may be. One that runs past the end of
  // the disk is cut to the sectors there are, and the table's damage says so.
  std::string problem;

  std::uint64_t Offset() const { return firstSector * tableSectorBytes; }
  std::uint64_t Bytes() const { return sectors * tableSectorBytes; }
};

struct PartitionTable {
  enum class Kind { none, mbr, gpt };
  Kind kind = Kind::none;
  std::vector<Partition> partitions;  // by number
  // What is wrong with the table as a whole (a chain of logical drives that
  // loops, a checksum that does not match): what lies beyond is not read.
  std::vector<std::string> damage;
};

// The partition table of the disk: an MBR with its chain of logical drives,
// or the GPT its protective MBR stands for. Kind none when sector 0 holds no
// table: its four entries are not all well formed, or all are empty and the
// sector starts with a jump as a boot sector does. A sector 0 that is a FAT
// boot sector must be taken for a volume before this is asked.
PartitionTable readPartitionTable(ImageReader& disk);
