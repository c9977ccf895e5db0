#pragma once

#include <cstdint>
#include <string>

#include "image/disk/PartitionTable.h"

// What a partition's type says of it.
bool isExtendedType(std::uint8_t code);
// A FAT type that DOS gives a drive letter: 01, 04, 06, 0B, 0C, 0E.
bool isVisibleFatType(std::uint8_t code);
// Those and their hidden variants (11, 14, 16, 1B, 1C, 1E), and EFI's EF.
bool isFatType(std::uint8_t code);

inline const std::string gptBasicData = "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7";
inline const std::string gptEfiSystem = "C12A7328-F81F-11D2-BA4B-00A0C93EC93B";

// The type as list shows it: "0C W95 FAT32 (LBA)", "EF00 EFI system".
std::string partitionTypeText(const Partition& partition);
