#pragma once

#include <functional>
#include <vector>

#include "image/disk/PartitionTable.h"

// The drive letter DOS and Windows 9x give each partition of one hard disk,
// by its place in table.partitions, 0 for none: C: the first primary FAT
// partition (the active one first when several are), then the logical FAT
// drives in chain order, then the other primary FAT partitions. An MBR
// partition is FAT by its type (hidden ones get no letter); on GPT, which
// those systems do not read, a basic data partition that holdsFat says is
// FAT gets the next letter in entry order, as Windows gives them.
std::vector<char> driveLetters(const PartitionTable& table, const std::function<bool(const Partition&)>& holdsFat);
