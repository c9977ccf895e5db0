#include "image/fat/OrphanedSlots.h"

#include <algorithm>
#include <map>

#include "image/fat/FolderDecoder.h"
#include "image/fat/ShortNames.h"
#include "image/io/LittleEndian.h"

namespace {

std::uint8_t ordinalOf(const std::uint8_t* slot) { return slot[longNameSlot::ordinalAt]; }
int sequenceOf(const std::uint8_t* slot) { return ordinalOf(slot) & longNameSlot::sequenceBits; }
bool isLast(const std::uint8_t* slot) { return ordinalOf(slot) & longNameSlot::lastFlag; }

// The characters of the slots, lowest sequence first, up to the name's end.
std::u16string nameOf(const std::vector<const std::uint8_t*>& slots) {
  std::map<int, const std::uint8_t*> bySequence;
  for (const std::uint8_t* slot : slots) bySequence.emplace(sequenceOf(slot), slot);
  std::u16string name;
  for (const auto& [sequence, slot] : bySequence) {
    for (std::size_t i = 0; i < longNameSlot::charactersPerSlot; ++i) {
      const auto character = static_cast<char16_t>(loadLe16(slot + longNameSlot::characterAt[i]));
      if (character == u'\0' || character == u'\xFFFF') return name;
      name += character;
    }
  }
  return name;
}

}  // namespace

void OrphanFinder::note(const DecodedEntry& entry) {
  accounted.resize(entry.index + 1, false);
  const std::size_t from = entry.index - (entry.longName.damage.empty() ? entry.nameSlots : entry.slotsBefore);
  std::fill(accounted.begin() + static_cast<std::ptrdiff_t>(from), accounted.end(), true);
  if (entry.longName.name || entry.IsLabelOrDots()) return;
  Nameless& nameless = namelessByChecksum[shortNameChecksum(entry.raw)];
  if (++nameless.count == 1) nameless.shortName = entry.ShortName();
}

std::vector<OrphanedRun> OrphanFinder::runs(std::span<const std::uint8_t> bytes, std::size_t end) const {
  const auto raw = [&](std::size_t at) { return bytes.data() + at * dirEntry::size; };
  std::vector<OrphanedRun> found;
  std::vector<const std::uint8_t*> slots;
  const auto close = [&](std::size_t next) {
    if (slots.empty()) return;
    OrphanedRun run;
    run.first = next - slots.size();
    run.count = slots.size();
    run.name = nameOf(slots);
    run.whole = isLast(slots.front()) && sequenceOf(slots.front()) == static_cast<int>(slots.size()) &&
                sequenceOf(slots.back()) == 1;
    const bool entryAfter = next < end && raw(next)[0] != dirEntry::deleted && !isLongNameSlot(raw(next));
    if (!run.whole) {
      run.why = "its sequence is broken";
    } else if (entryAfter) {
      run.why = "its checksum does not match " + storedShortName(raw(next)) + ", the entry after it";
    } else {
      run.why = "no short entry follows it";
    }
    const Nameless& nameless = namelessByChecksum[slots.front()[longNameSlot::checksumAt]];
    if (nameless.count == 1) run.madeFor = nameless.shortName;
    found.push_back(std::move(run));
    slots.clear();
  };
  for (std::size_t at = 0; at < end; ++at) {
    const std::uint8_t* entry = raw(at);
    const bool orphan = (at >= accounted.size() || !accounted[at]) && entry[0] != dirEntry::deleted &&
                        isLongNameSlot(entry);
    if (!orphan) {
      close(at);
      continue;
    }
    // A slot that does not carry on the run before it starts one of its own.
    if (!slots.empty() && (isLast(entry) || sequenceOf(entry) + 1 != sequenceOf(slots.back()) ||
                           entry[longNameSlot::checksumAt] != slots.back()[longNameSlot::checksumAt])) {
      close(at);
    }
    slots.push_back(entry);
  }
  close(end);
  return found;
}
