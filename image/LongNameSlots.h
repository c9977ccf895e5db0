#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Gathers the long-name slots that precede a short directory entry and gives
// the long name only when they form one whole, unbroken run whose checksum
// matches that entry. Orphaned or broken slots are dropped, as Windows drops them.
class LongNameSlots {
 public:
  static bool isSlot(const std::uint8_t* entry) { return (entry[11] & 0x3F) == 0x0F; }

  void add(const std::uint8_t* slot);
  void reset() {
    expected = 0;
    slotCount = 0;
  }
  // The long name that belongs to shortEntry, if any; forgets the slots either way.
  std::optional<std::u16string> takeFor(const std::uint8_t* shortEntry);

 private:
  std::u16string name;       // 13 characters per slot, padding included
  std::uint8_t checksum = 0;
  int expected = 0;          // sequence number of the next slot; 0 when none is pending
  int slotCount = 0;
};

// The checksum a long-name slot keeps of the 11 bytes of its short name.
std::uint8_t shortNameChecksum(const std::uint8_t* name11);

using DirectoryEntry = std::array<std::uint8_t, 32>;

// How many long-name slots a name of this many characters takes.
std::size_t slotCountFor(std::size_t characters);

// The long-name slots Windows writes before a short entry, for a name of 1
// to 255 characters and the checksum of that entry's 11-byte name, in their
// order on disk: the slot holding the name's end first, flagged as the last,
// down to slot 1 next to the short entry. After the name comes one 0000
// character, then FFFF to the end of its slot.
std::vector<DirectoryEntry> longNameSlots(std::u16string_view name, std::uint8_t checksum);
