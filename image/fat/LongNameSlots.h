#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/fat/FatLayout.h"

// Gathers the long-name slots that precede a short directory entry and gives
// the long name when they form one whole, unbroken run whose checksum
// matches that entry, read as Windows and the other readers read it: the
// slots' cluster field is not looked at, and the name ends at its 0000 or at
// the FFFF padding after it. Orphaned or broken runs are dropped, as Windows
// drops them. A run that readers would read otherwise than Windows is
// damage: a slot whose ordinal has bits beyond the sequence number and the
// last-slot flag (0x21 is not slot 1), or characters after FFFF padding.
class LongNameSlots {
 public:
  void add(const std::uint8_t* slot);
  void reset() {
    dropRun();
    damage.clear();
  }

  struct LongName {
    std::optional<std::u16string> name;
    std::string damage;  // why the slots right before the entry give no name: "slot ordinal 0x21 ..."; empty when none
  };
  // The long name that belongs to shortEntry, if any; forgets the slots either way.
  LongName takeFor(const std::uint8_t* shortEntry);

 private:
  void dropRun() {
    expected = 0;
    slotCount = 0;
  }

  std::u16string name;  // 13 characters per slot, padding included
  std::uint8_t checksum = 0;
  int expected = 0;  // sequence number of the next slot; 0 when none is pending
  int slotCount = 0;
  std::string damage;  // of the run being gathered
};

// The checksum a long-name slot keeps of the 11 bytes of its short name.
std::uint8_t shortNameChecksum(const std::uint8_t* name11);

using DirectoryEntry = std::array<std::uint8_t, dirEntry::size>;

// How many long-name slots a name of this many characters takes.
std::size_t slotCountFor(std::size_t characters);

// The long-name slots Windows writes before a short entry, for a name of 1
// to 255 characters and the checksum of that entry's 11-byte name, in their
// order on disk: the slot holding the name's end first, flagged as the last,
// down to slot 1 next to the short entry. After the name comes one 0000
// character, then FFFF to the end of its slot.
std::vector<DirectoryEntry> longNameSlots(std::u16string_view name, std::uint8_t checksum);
