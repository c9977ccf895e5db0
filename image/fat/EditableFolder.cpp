#include "image/fat/EditableFolder.h"

#include <algorithm>
#include <cstring>

#include "image/fat/FolderDecoder.h"
#include "image/fat/LongNameSlots.h"
#include "image/fat/OemCodePage.h"
#include "image/fat/ShortNames.h"

namespace {

constexpr std::size_t entryBytes = dirEntry::size;
constexpr std::uint8_t deletedMark = dirEntry::deleted;

}  // namespace

EditableFolder::EditableFolder(FatVolume& volume, FolderLocation location, std::string folderName,
                               bool withoutLongNames, ClusterOwners* owners,
                               const std::function<bool(std::string_view longName)>& keepsLongName)
    : volume(volume), location(location), folderName(std::move(folderName)) {
  LoadedFolder loaded = loadFolder(volume, location, this->folderName, owners, ChainUse::edit);
  bytes = std::move(loaded.bytes);
  clusters = std::move(loaded.clusters);
  capacity = location.fixedRoot ? volume.Geometry().rootFolderEntries : bytes.size() / entryBytes;
  original = bytes;
  load(withoutLongNames, keepsLongName);
}

void EditableFolder::load(bool withoutLongNames, const std::function<bool(std::string_view longName)>& keepsLongName) {
  const FatType type = volume.Geometry().type;
  const std::span<const std::uint8_t> folderBytes = std::span<const std::uint8_t>(bytes).first(capacity * entryBytes);
  FolderDecoder decoder(folderBytes);
  OrphanFinder orphans;
  for (DecodedEntry decoded; decoder.next(decoded);) {
    orphans.note(decoded);
    if (decoded.IsLabelOrDots()) continue;
    const std::optional<std::u16string>& longName = decoded.longName.name;
    const std::string shortName = decoded.ShortName();
    Entry entry;
    entry.index = decoded.index;
    entry.slotCount = decoded.nameSlots;
    entry.slotsBefore = decoded.slotsBefore;
    entry.slotDamage = std::move(decoded.longName.damage);
    entry.shortName = shortName;
    entry.originalShortName = shortNameOf(decoded.raw);
    // A name with a character code page 437 lacks keeps its look-alike here;
    // no batch file line can give it back, so check --complete lists it.
    bool exact = true;
    entry.name = longName ? toOemCodePage(*longName, exact) : shortName;
    entry.attributes = decoded.Attributes();
    entry.firstCluster = decoded.FirstCluster(type);
    entry.originalName = entry.name;
    entry.originalAttributes = entry.attributes;
    if (withoutLongNames && entry.slotCount > 0 && exact && !(keepsLongName && keepsLongName(entry.name))) {
      for (std::size_t slot = entry.index - entry.slotCount; slot < entry.index; ++slot) *rawEntry(slot) = deletedMark;
      entry.slotCount = 0;
      entry.slotsBefore = 0;
      entry.name = shortName;
    }
    entries.push_back(std::move(entry));
  }
  usedEnd = decoder.End();
  orphansRemoved = orphans.runs(folderBytes, usedEnd);
  if (orphansRemoved.empty()) return;
  for (const OrphanedRun& run : orphansRemoved) {
    for (std::size_t slot = run.first; slot < run.first + run.count; ++slot) *rawEntry(slot) = deletedMark;
  }
  // What is left right before an entry is its own name, or slots that are damage.
  for (Entry& entry : entries) {
    if (entry.slotDamage.empty()) entry.slotsBefore = entry.slotCount;
  }
}

void EditableFolder::indexNames() const {
  if (indexed) return;
  indexed = true;
  byName.reserve(2 * entries.size());
  for (std::size_t entry = 0; entry < entries.size(); ++entry) index(entry);
}

void EditableFolder::index(std::size_t entry) const {
  const Entry& each = entries[entry];
  byName.add(each.name, entry);
  tails.add(each.name);
  if (!sameName(each.name, each.shortName)) {
    byName.add(each.shortName, entry);
    tails.add(each.shortName);
  }
}

void EditableFolder::unindex(std::size_t entry) {
  const Entry& each = entries[entry];
  byName.remove(each.name, entry);
  tails.remove(each.name);
  if (!sameName(each.name, each.shortName)) {
    byName.remove(each.shortName, entry);
    tails.remove(each.shortName);
  }
}

bool EditableFolder::isFree(std::size_t at, std::size_t ownFirst, std::size_t ownLast) const {
  return at >= usedEnd || bytes[at * entryBytes] == deletedMark || (at >= ownFirst && at <= ownLast);
}

std::size_t EditableFolder::firstFreeRun(std::size_t length, std::size_t ownFirst, std::size_t ownLast) {
  std::size_t from = std::min(noRunBefore[length], ownFirst + 1 >= length ? ownFirst + 1 - length : 0);
  std::size_t run = 0;
  for (std::size_t at = from; at < capacity; ++at) {
    run = isFree(at, ownFirst, ownLast) ? run + 1 : 0;
    if (run == length) {
      noRunBefore[length] = at + 1 - length;
      return at + 1 - length;
    }
  }
  return capacity;
}

void EditableFolder::freed(std::size_t from) {
  for (std::size_t length = 1; length <= longestRun; ++length) {
    noRunBefore[length] = std::min(noRunBefore[length], from + 1 >= length ? from + 1 - length : 0);
  }
}

EditableFolder::RenameRefusal EditableFolder::rename(Entry& entry, const std::string& newName, FatAllocator& fat) {
  // Out of the index while it takes its new names: its own do not keep it from a short name.
  const auto number = static_cast<std::size_t>(&entry - entries.data());
  indexNames();
  unindex(number);
  const RenameRefusal refusal = giveName(entry, newName, fat);
  index(number);
  return refusal;
}

std::optional<ShortName> EditableFolder::keptShortName(const Entry& entry, const std::string& newName) const {
  if (newShortNames) return std::nullopt;
  // A name that is its own short name needs no slots, as a temporary name of a two-step rename.
  if (isOwnShortName(newName) || find(shortNameText(entry.originalShortName)) != CaselessIndex::none) return std::nullopt;
  return entry.originalShortName;
}

EditableFolder::RenameRefusal EditableFolder::giveName(Entry& entry, const std::string& newName, FatAllocator& fat) {
  std::optional<ShortName> shortName = keptShortName(entry, newName);
  if (!shortName) {
    shortName = generateShortName(
        newName, [&](const ShortName& candidate) { return find(shortNameText(candidate)) != CaselessIndex::none; },
        [&](std::string_view prefix, std::string_view extension, int first, int last) {
          return tails.lowestFree(prefix, extension, first, last);
        });
  }
  if (!shortName) return RenameRefusal::noShortNameLeft;
  const std::string shortText = shortNameText(*shortName);
  const ShortName stored = storedForm(*shortName);
  std::vector<DirectoryEntry> slots;
  if (newName != shortText) {
    slots = longNameSlots(fromOemCodePage(newName),
                          shortNameChecksum(reinterpret_cast<const std::uint8_t*>(stored.data())));
  }

  // Where the slots and the short entry go; the entry's own place counts as
  // free, with every slot right before it: they go with it, whether they
  // gave it its name or not, so that none is left without its entry.
  const std::size_t length = slots.size() + 1;
  const std::size_t ownFirst = entry.index - entry.slotsBefore;
  std::size_t at = entry.index + 1 - length;
  const bool inPlace = entry.index + 1 >= length && [&] {
    for (std::size_t each = at; each < entry.index; ++each) {
      if (!isFree(each, ownFirst, entry.index)) return false;
    }
    return true;
  }();
  if (!inPlace) at = firstFreeRun(length, ownFirst, entry.index);
  if (at == capacity) {
    std::size_t tail = capacity;
    while (tail > 0 && isFree(tail - 1, ownFirst, entry.index)) --tail;
    if (location.fixedRoot) return RenameRefusal::rootFolderFull;
    const std::size_t perCluster = volume.Geometry().ClusterBytes() / entryBytes;
    const std::size_t newClusters = (tail + length - capacity + perCluster - 1) / perCluster;
    if (capacity + newClusters * perCluster > maxFolderEntries) return RenameRefusal::tooManyEntries;
    const std::vector<std::uint32_t> added = fat.extendChain(clusters.back(), newClusters);
    if (added.empty()) return RenameRefusal::diskFull;
    clusters.insert(clusters.end(), added.begin(), added.end());
    bytes.resize(bytes.size() + added.size() * volume.Geometry().ClusterBytes(), 0);
    capacity = bytes.size() / entryBytes;
    freed(tail);
    at = tail;
  }

  DirectoryEntry shortEntry;
  std::memcpy(shortEntry.data(), rawEntry(entry.index), entryBytes);
  for (std::size_t each = ownFirst; each <= entry.index; ++each) *rawEntry(each) = deletedMark;
  freed(ownFirst);
  std::memcpy(shortEntry.data(), stored.data(), stored.size());
  shortEntry[dirEntry::caseFlagsAt] = 0;  // letter-case flags of later systems belong to the old name
  for (std::size_t i = 0; i < slots.size(); ++i) std::memcpy(rawEntry(at + i), slots[i].data(), entryBytes);
  const std::size_t newIndex = at + slots.size();
  std::memcpy(rawEntry(newIndex), shortEntry.data(), entryBytes);
  if (newIndex >= usedEnd) {
    usedEnd = newIndex + 1;
    // What lies past the last entry used must read as never used.
    if (usedEnd < capacity) std::memset(rawEntry(usedEnd), 0, entryBytes);
  }

  if (newIndex != entry.index) ++entriesMoved;
  entry.index = newIndex;
  entry.slotCount = slots.size();
  entry.slotsBefore = slots.size();
  entry.name = newName;
  entry.shortName = shortText;
  entry.renamed = true;
  return RenameRefusal::none;
}

bool EditableFolder::yieldShortName(std::string_view name, std::size_t except, FatAllocator& fat) {
  const std::size_t holder = find(name, except);
  if (holder == CaselessIndex::none) return false;
  Entry& entry = entries[holder];
  const bool byKeptShortName = entry.renamed && entry.shortName == shortNameText(entry.originalShortName) &&
                               sameName(name, entry.shortName) && !sameName(name, entry.name);
  if (!byKeptShortName) return false;
  // The name counts as taken while the entry takes another.
  const std::string reserved(name);
  byName.add(reserved, except);
  tails.add(reserved);
  const bool keeping = newShortNames;
  newShortNames = true;
  const RenameRefusal refusal = rename(entry, entry.name, fat);
  newShortNames = keeping;
  byName.remove(reserved, except);
  tails.remove(reserved);
  return refusal == RenameRefusal::none;
}

void EditableFolder::setAttributes(Entry& entry, std::uint8_t attributes) {
  entry.attributes = attributes;
  std::uint8_t& stored = rawEntry(entry.index)[dirEntry::attributesAt];
  stored = static_cast<std::uint8_t>((stored & ~attribute::all) | attributes);
}

std::uint64_t EditableFolder::sectorAt(std::size_t offset) const {
  const FatGeometry& geometry = volume.Geometry();
  if (location.fixedRoot) return geometry.rootFolderSector + offset / geometry.bytesPerSector;
  const std::uint32_t cluster = clusters[offset / geometry.ClusterBytes()];
  return geometry.firstDataSector + std::uint64_t{cluster - 2} * geometry.sectorsPerCluster +
         offset % geometry.ClusterBytes() / geometry.bytesPerSector;
}

std::size_t EditableFolder::writeChanges(SectorSink& sink) const {
  sink.enterPlace(folderName);
  const std::size_t sectorBytes = volume.Geometry().bytesPerSector;
  const auto changed = [&](std::size_t offset) {
    return offset >= original.size() || std::memcmp(bytes.data() + offset, original.data() + offset, sectorBytes) != 0;
  };
  std::size_t written = 0;
  // Changed sectors that lie together in the image go in one piece.
  for (std::size_t offset = 0; offset < bytes.size();) {
    if (!changed(offset)) {
      offset += sectorBytes;
      continue;
    }
    std::size_t end = offset + sectorBytes;
    while (end < bytes.size() && changed(end) && sectorAt(end) == sectorAt(end - sectorBytes) + 1) end += sectorBytes;
    sink.write(sectorAt(offset), std::span(bytes.data() + offset, end - offset));
    written += (end - offset) / sectorBytes;
    offset = end;
  }
  return written;
}
