#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "image/io/LittleEndian.h"

// The FAT on-disk format, described once: where each field of the boot
// sector, the information sector and a directory entry lies, the marks and
// bits they hold, and what the FAT's entries mean. Every number is stored
// least significant byte first.

enum class FatType { fat12, fat16, fat32 };

// A field of a structure on disk: its offset in the structure and its size in bytes.
struct DiskField {
  std::size_t at;
  std::size_t size;
};

inline constexpr std::uint32_t loadField(const std::uint8_t* structure, DiskField field) {
  return static_cast<std::uint32_t>(loadLittleEndian(structure + field.at, field.size));
}
inline constexpr void storeField(std::uint8_t* structure, DiskField field, std::uint32_t value) {
  storeLittleEndian(structure + field.at, value, field.size);
}

// The boot sector: its first 512 bytes.
namespace bootSector {
inline constexpr std::size_t size = 512;
inline constexpr std::size_t jumpAt = 0;  // a jump instruction, EB or E9
inline constexpr DiskField bytesPerSector{11, 2};
inline constexpr DiskField sectorsPerCluster{13, 1};
inline constexpr DiskField reservedSectors{14, 2};
inline constexpr DiskField fatCount{16, 1};
inline constexpr DiskField rootFolderEntries{17, 2};  // FAT12/16: the fixed root folder
inline constexpr DiskField totalSectors16{19, 2};     // 0 when totalSectors32 holds the count
inline constexpr DiskField media{21, 1};              // F0, or F8 to FF
inline constexpr DiskField fatSectors16{22, 2};       // 0 on FAT32
inline constexpr DiskField totalSectors32{32, 4};
// FAT32 only.
inline constexpr DiskField fatSectors32{36, 4};
inline constexpr DiskField extFlags{40, 2};
inline constexpr std::uint32_t mirroringOff = 0x80;   // in extFlags: only the FAT in use is kept
inline constexpr std::uint32_t activeFatBits = 0x0F;  // in extFlags: the FAT in use, with mirroring off
inline constexpr DiskField version{42, 2};
inline constexpr DiskField rootCluster{44, 4};
inline constexpr DiskField infoSector{48, 2};
// The byte whose bit 0 marks a volume in use (not shut down cleanly), in
// the extended boot sector that the signature after it (28 or 29) announces.
inline constexpr std::size_t fat16StateAt = 37;
inline constexpr std::size_t fat32StateAt = 65;
inline constexpr std::uint8_t dirtyFlag = 0x01;
// The volume label, 11 bytes padded with blanks, in the same extended boot sector (signature 29).
inline constexpr std::size_t fat16LabelAt = 43;
inline constexpr std::size_t fat32LabelAt = 71;
inline constexpr std::size_t labelBytes = 11;
inline constexpr std::size_t signatureAt = 510;  // 55 AA
}  // namespace bootSector

// The FAT32 information sector: three signatures, the count of free
// clusters and the cluster where a search for a free one may start.
namespace infoSector {
inline constexpr DiskField leadSignature{0, 4};
inline constexpr DiskField structSignature{484, 4};
inline constexpr DiskField freeCount{488, 4};
inline constexpr DiskField nextFree{492, 4};
inline constexpr DiskField trailSignature{508, 4};
inline constexpr std::uint32_t leadSignatureValue = 0x41615252;
inline constexpr std::uint32_t structSignatureValue = 0x61417272;
inline constexpr std::uint32_t trailSignatureValue = 0xAA550000;
inline constexpr std::uint32_t unknownCount = 0xFFFFFFFF;
}  // namespace infoSector

// The cluster counts that decide the FAT type, as every FAT driver reckons them.
inline constexpr std::uint32_t fat16MinClusters = 4085;
inline constexpr std::uint32_t fat32MinClusters = 65525;
// Clusters 2 to 0x0FFFFFF6: above come the bad-cluster mark and the ends of chains.
inline constexpr std::uint32_t fat32MaxClusters = 0x0FFFFFF5;

// What an entry of the FAT holds: 12, 16 or 28 bits (the top four bits of
// a FAT32 entry are not the entry's).
namespace fatEntry {
inline constexpr unsigned bits(FatType type) { return type == FatType::fat12 ? 12 : type == FatType::fat16 ? 16 : 32; }
// Where the entry of a cluster starts in the FAT. FAT12 entries take a byte
// and a half, so neighbours share a byte: an even cluster's entry is the low
// 12 bits of the two bytes there, an odd one's the high 12.
inline constexpr std::uint64_t byteAt(FatType type, std::uint32_t cluster) {
  return type == FatType::fat12 ? std::uint64_t{cluster} + cluster / 2 : std::uint64_t{cluster} * (bits(type) / 8);
}
inline constexpr std::uint32_t fat32Mask = 0x0FFFFFFF;
inline constexpr std::uint32_t freeCluster = 0;
// The greatest value of an entry: the end of a chain as Windows writes it.
inline constexpr std::uint32_t endOfChain(FatType type) {
  return type == FatType::fat12 ? 0xFFF : type == FatType::fat16 ? 0xFFFF : fat32Mask;
}
inline constexpr std::uint32_t badCluster(FatType type) { return endOfChain(type) - 8; }
// An entry of this value or more ends a chain.
inline constexpr bool endsChain(FatType type, std::uint32_t entry) { return entry >= endOfChain(type) - 7; }
// FAT[1]'s bits that stay set while a volume is shut down cleanly and has
// had no disk error (FAT16 and FAT32).
inline constexpr std::uint32_t cleanBit(FatType type) { return type == FatType::fat16 ? 0x8000 : 0x08000000; }
inline constexpr std::uint32_t noErrorBit(FatType type) { return type == FatType::fat16 ? 0x4000 : 0x04000000; }
}  // namespace fatEntry

// A directory entry: 32 bytes, a short entry or a long-name slot.
namespace dirEntry {
inline constexpr std::size_t size = 32;
inline constexpr std::size_t nameAt = 0;  // 8 bytes of name and 3 of extension, padded with blanks
inline constexpr std::size_t baseLength = 8;
inline constexpr std::size_t extensionLength = 3;
inline constexpr std::size_t nameLength = baseLength + extensionLength;
inline constexpr std::size_t attributesAt = 11;
inline constexpr std::size_t caseFlagsAt = 12;       // letter case of the name, as later systems keep it
inline constexpr DiskField firstClusterHigh{20, 2};  // FAT32
inline constexpr DiskField writeTime{22, 2};         // hours, minutes, seconds / 2: bits 15-11, 10-5, 4-0
inline constexpr DiskField writeDate{24, 2};         // years from 1980, month, day: bits 15-9, 8-5, 4-0
inline constexpr DiskField firstClusterLow{26, 2};
inline constexpr DiskField fileSize{28, 4};
// What the first byte of the name says.
inline constexpr std::uint8_t neverUsed = 0x00;  // nor is any entry after it
inline constexpr std::uint8_t deleted = 0xE5;
inline constexpr std::uint8_t storedE5 = 0x05;  // a name's first byte E5, stored so because E5 marks deleted entries
}  // namespace dirEntry

// The attribute bits of an entry.
namespace attribute {
inline constexpr std::uint8_t readOnly = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volumeLabel = 0x08;
inline constexpr std::uint8_t folder = 0x10;
inline constexpr std::uint8_t archive = 0x20;
inline constexpr std::uint8_t all = 0x3F;  // the bits above are reserved
// The attributes of a long-name slot, which no short entry has.
inline constexpr std::uint8_t longNameSlot = readOnly | hidden | system | volumeLabel;
}  // namespace attribute

// A long-name slot: 13 UTF-16 characters of a name, before its short entry.
namespace longNameSlot {
inline constexpr std::size_t ordinalAt = 0;
inline constexpr std::uint8_t lastFlag = 0x40;      // in the ordinal: the slot that holds the name's end
inline constexpr std::uint8_t sequenceBits = 0x1F;  // in the ordinal: 1 for the slot next to the short entry
inline constexpr std::size_t typeAt = 12;           // 0
inline constexpr std::size_t checksumAt = 13;       // of the short entry's 11-byte name
inline constexpr std::size_t charactersPerSlot = 13;
inline constexpr std::array<std::size_t, charactersPerSlot> characterAt = {1,  3,  5,  7,  9,  14, 16,
                                                                           18, 20, 22, 24, 28, 30};
inline constexpr std::size_t maxSlots = 20;  // 20 times 13 characters hold the longest name, 255
}  // namespace longNameSlot

// No FAT driver lets a folder hold more entries than this.
inline constexpr std::size_t maxFolderEntries = 65536;

inline constexpr bool isLongNameSlot(const std::uint8_t* entry) {
  return (entry[dirEntry::attributesAt] & attribute::all) == attribute::longNameSlot;
}

// The first cluster an entry names: the high half only on FAT32, where it is
// the cluster's; elsewhere those bytes hold other things.
inline constexpr std::uint32_t firstClusterOf(const std::uint8_t* entry, FatType type) {
  const std::uint32_t low = loadField(entry, dirEntry::firstClusterLow);
  return type == FatType::fat32 ? low | loadField(entry, dirEntry::firstClusterHigh) << 16 : low;
}
inline constexpr void setFirstCluster(std::uint8_t* entry, FatType type, std::uint32_t cluster) {
  storeField(entry, dirEntry::firstClusterLow, cluster & 0xFFFF);
  if (type == FatType::fat32) storeField(entry, dirEntry::firstClusterHigh, cluster >> 16);
}
