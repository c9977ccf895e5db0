#include "image/fat/SlotSalvage.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "image/fat/FolderDecoder.h"
#include "image/fat/OemCodePage.h"
#include "image/fat/OrphanedSlots.h"
#include "image/fat/ShortNames.h"
#include "image/io/LittleEndian.h"

namespace {

// An entry that may take a salvaged name: a file or folder without one.
struct Candidate {
  std::size_t index;
  ShortName shortName;
  std::uint8_t checksum;
};

// A name gathered from slots, with their checksum.
struct FoundName {
  std::u16string name;
  std::uint8_t checksum;
};

// Appends a slot's characters to name; true when the name ends in it.
bool appendCharacters(const std::uint8_t* slot, std::u16string& name) {
  for (std::size_t i = 0; i < longNameSlot::charactersPerSlot; ++i) {
    const auto character = static_cast<char16_t>(loadLe16(slot + longNameSlot::characterAt[i]));
    if (character == u'\0' || character == u'\xFFFF') return true;
    name += character;
  }
  return false;
}

bool isDeletedSlot(const std::uint8_t* entry) { return entry[0] == dirEntry::deleted && isLongNameSlot(entry); }

// The names the slots of one checksum can make, a slot of each sequence
// number from 1 up to a last one: as many as the choices allow, up to a
// bound past which the slots prove nothing.
std::vector<std::u16string> namesOf(const std::multimap<std::uint8_t, const std::uint8_t*>& slots) {
  constexpr std::size_t mostNames = 4096;
  std::vector<std::u16string> names;
  for (const auto& [ordinal, last] : slots) {
    if (!(ordinal & longNameSlot::lastFlag)) continue;
    std::vector<std::u16string> partial{u""};
    for (int sequence = 1; sequence <= (ordinal & longNameSlot::sequenceBits) && !partial.empty(); ++sequence) {
      const bool isLast = sequence == (ordinal & longNameSlot::sequenceBits);
      std::vector<std::u16string> longer;
      const auto [from, to] = slots.equal_range(static_cast<std::uint8_t>(isLast ? ordinal : sequence));
      for (auto slot = from; slot != to; ++slot) {
        if (isLast && slot->second != last) continue;
        for (const std::u16string& before : partial) {
          std::u16string name = before;
          // Only the last slot may end the name.
          if (appendCharacters(slot->second, name) && !isLast) continue;
          longer.push_back(std::move(name));
        }
      }
      if (longer.size() > mostNames) return {};
      partial = std::move(longer);
    }
    for (std::u16string& name : partial) {
      if (!name.empty()) names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The live orphaned slots of the folder, gathered by checksum wherever they
// lie (a sort scatters them). Slots of one checksum that make one name give
// it; where they make several (names whose short names share a checksum),
// each entry of that checksum takes the one of them alone that its short
// name could have been made from.
void gatherOrphans(std::span<const std::uint8_t> bytes, const std::vector<OrphanedRun>& runs,
                   const std::vector<Candidate>& candidates, std::vector<FoundName>& found,
                   std::vector<UnattachedName>& unattached) {
  std::map<std::uint8_t, std::multimap<std::uint8_t, const std::uint8_t*>> byChecksum;
  for (const OrphanedRun& run : runs) {
    for (std::size_t at = run.first; at < run.first + run.count; ++at) {
      const std::uint8_t* slot = bytes.data() + at * dirEntry::size;
      byChecksum[slot[longNameSlot::checksumAt]].emplace(slot[longNameSlot::ordinalAt], slot);
    }
  }
  for (const auto& [checksum, slots] : byChecksum) {
    const std::vector<std::u16string> names = namesOf(slots);
    if (names.empty()) {
      std::u16string text;
      for (const auto& [ordinal, slot] : slots) appendCharacters(slot, text);
      unattached.push_back({std::move(text), "its slots do not make one whole name"});
      continue;
    }
    if (names.size() == 1) {
      found.push_back({names.front(), checksum});
      continue;
    }
    std::size_t given = 0;
    for (const Candidate& candidate : candidates) {
      if (candidate.checksum != checksum) continue;
      const std::u16string* fitting = nullptr;
      std::size_t fits = 0;
      for (const std::u16string& name : names) {
        bool exact = true;
        if (couldBeShortNameOf(candidate.shortName, toOemCodePage(name, exact))) {
          fitting = &name;
          ++fits;
        }
      }
      if (fits == 1) {
        found.push_back({*fitting, checksum});
        ++given;
      }
    }
    if (given == 0) unattached.push_back({names.front(), "its slots make " + std::to_string(names.size()) + " names"});
  }
}

// The deleted run right before the entry at index, with its checksum: slot
// 1 next to the entry, up to the one where the name ends. Strip and Windows
// mark each slot deleted over its sequence number, so only the place tells it.
std::optional<FoundName> deletedRunBefore(std::span<const std::uint8_t> bytes, const Candidate& entry) {
  // A name that fills its last slot has no end mark: the run ends where the slots do.
  std::u16string name;
  for (std::size_t count = 1; count <= longNameSlot::maxSlots && count <= entry.index; ++count) {
    const std::uint8_t* slot = bytes.data() + (entry.index - count) * dirEntry::size;
    if (!isDeletedSlot(slot) || slot[longNameSlot::checksumAt] != entry.checksum) break;
    if (appendCharacters(slot, name)) break;
  }
  if (name.empty()) return std::nullopt;
  return FoundName{std::move(name), entry.checksum};
}

}  // namespace

FolderSalvage salvageNames(std::span<const std::uint8_t> bytes) {
  std::vector<Candidate> candidates;
  OrphanFinder orphans;
  FolderDecoder decoder(bytes);
  for (DecodedEntry entry; decoder.next(entry);) {
    orphans.note(entry);
    if (entry.longName.name || !entry.longName.damage.empty() || entry.IsLabelOrDots()) continue;
    candidates.push_back({entry.index, shortNameOf(entry.raw), shortNameChecksum(entry.raw)});
  }
  FolderSalvage salvage;
  std::vector<FoundName> found;
  gatherOrphans(bytes, orphans.runs(bytes, decoder.End()), candidates, found, salvage.unattached);
  for (const Candidate& candidate : candidates) {
    if (std::optional<FoundName> deleted = deletedRunBefore(bytes, candidate)) found.push_back(std::move(*deleted));
  }

  // Each name to the one entry it fits; an entry two names fit takes neither.
  std::array<std::vector<const Candidate*>, 256> byChecksum;
  for (const Candidate& candidate : candidates) byChecksum[candidate.checksum].push_back(&candidate);
  std::map<std::size_t, std::vector<std::size_t>> namesByEntry;
  for (std::size_t each = 0; each < found.size(); ++each) {
    bool exact = true;
    const std::string oemName = toOemCodePage(found[each].name, exact);
    std::vector<std::size_t> fitting;
    for (const Candidate* candidate : byChecksum[found[each].checksum]) {
      if (couldBeShortNameOf(candidate->shortName, oemName)) fitting.push_back(candidate->index);
    }
    if (fitting.size() == 1) {
      namesByEntry[fitting.front()].push_back(each);
    } else if (fitting.empty()) {
      salvage.unattached.push_back(
          {found[each].name, "no entry without a long name has its checksum and a short name Windows 95 could make from it"});
    } else {
      salvage.unattached.push_back({found[each].name, std::to_string(fitting.size()) + " entries fit it"});
    }
  }
  for (const auto& [entry, names] : namesByEntry) {
    // The same name found twice (a deleted run and a live one) is one name.
    const std::u16string& first = found[names.front()].name;
    const bool one =
        std::all_of(names.begin(), names.end(), [&](std::size_t each) { return found[each].name == first; });
    if (one) {
      salvage.attached.push_back({entry, found[names.front()].name});
      continue;
    }
    for (std::size_t each : names) {
      salvage.unattached.push_back({found[each].name, "another name fits its entry too"});
    }
  }
  return salvage;
}
