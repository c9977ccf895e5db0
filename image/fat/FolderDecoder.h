#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "image/fat/FatLayout.h"
#include "image/fat/LongNameSlots.h"

// A short entry of a folder, with what the long-name slots right before it
// give it.
struct DecodedEntry {
  std::size_t index = 0;        // of the short entry, in entries from the folder's start
  std::size_t slotsBefore = 0;  // the slots right before it, whatever they hold
  std::size_t nameSlots = 0;    // of those, the run that gives it its long name; 0 when none does
  LongNameSlots::LongName longName;
  const std::uint8_t* raw = nullptr;  // its 32 bytes

  std::string ShortName() const;  // "PROJEC~1.TXT"
  std::uint8_t Attributes() const { return raw[dirEntry::attributesAt] & attribute::all; }
  std::uint32_t FirstCluster(FatType type) const { return firstClusterOf(raw, type); }
  // The volume label and the "." and ".." of a subfolder: no entries of the tree.
  bool IsLabelOrDots() const;
};

// Goes through a folder's bytes in their order on disk, up to its first
// never-used entry, as Windows reads them: a deleted entry breaks a run of
// long-name slots, and each short entry (volume label, "." and ".."
// included) comes with the long name its slots give it. Scan and the edits
// read folders through this alone.
class FolderDecoder {
 public:
  explicit FolderDecoder(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

  // False after the last entry.
  bool next(DecodedEntry& entry);
  // After the last entry: the first never-used one, or the end of the bytes.
  std::size_t End() const { return at; }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;        // the next entry
  std::size_t runStart = 0;  // of the slots right before the next entry
  bool inRun = false;
  std::size_t nameStart = 0;  // of the last slot that began a name
  LongNameSlots slots;
};
