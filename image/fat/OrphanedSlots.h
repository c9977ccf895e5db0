#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A run of live long-name slots that gives no entry its name, as DOS tools
// leave them: after DEL (no short entry after it), after REN or a new entry
// in a freed place (its checksum does not match the entry after it), after a
// sort (a broken sequence). Windows drops such slots; the next DOS tool may
// hang them on another file.
struct OrphanedRun {
  std::size_t first = 0;  // of its first slot, in entries from the folder's start
  std::size_t count = 0;
  std::u16string name;    // what its slots hold, in sequence order, to the name's end
  bool whole = false;     // its slots are one name's, from its end down to slot 1
  std::string why;        // "no short entry follows it"
  std::string madeFor;    // the short name it was made for, where one entry alone has its checksum and no long name; empty when that cannot be told
};

struct DecodedEntry;

// Finds the orphaned runs of a folder from the entries its FolderDecoder
// gives, each noted in turn, so that the folder is decoded once. Slots that
// are damage of another kind (an ordinal with bits beyond its sequence
// number, characters after the padding) are not among them: the entry after
// them says so.
class OrphanFinder {
 public:
  void note(const DecodedEntry& entry);
  // The runs of bytes up to end (the decoder's End()), in their order on disk.
  std::vector<OrphanedRun> runs(std::span<const std::uint8_t> bytes, std::size_t end) const;

 private:
  struct Nameless {
    int count = 0;
    std::string shortName;
  };
  std::vector<bool> accounted;  // by entry: a slot that gives a name or is the damage of the entry after it
  std::array<Nameless, 256> namelessByChecksum{};  // short entries without a long name
};

