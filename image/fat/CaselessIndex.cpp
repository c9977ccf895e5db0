#include "image/fat/CaselessIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "image/fat/OemCodePage.h"

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return oemUpperCase(x) == oemUpperCase(y); });
}

std::size_t CaselessIndex::hashOf(std::string_view name) {
  // Eight upper-cased bytes mixed in at a time: a byte at a time, the multiplications in a row
  // were most of a look-up's cost.
  std::uint64_t hash = 0xCBF29CE484222325 ^ name.size();
  for (std::size_t from = 0; from < name.size(); from += 8) {
    std::uint64_t word = 0;
    for (std::size_t at = from; at < std::min(from + 8, name.size()); ++at) {
      word = word << 8 | static_cast<unsigned char>(oemUpperCase(name[at]));
    }
    hash = (hash ^ word) * 0x9E3779B97F4A7C15;
    hash ^= hash >> 32;
  }
  return static_cast<std::size_t>(hash);
}

void CaselessIndex::reserve(std::size_t names) {
  if (2 * names > slots.size()) grow(std::bit_ceil(std::max<std::size_t>(2 * names, 16)));
}

void CaselessIndex::grow(std::size_t capacity) {
  std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(capacity));
  taken = 0;
  live = 0;
  for (const Slot& slot : old) {
    if (slot.entry == empty || slot.entry == removed) continue;
    std::size_t at = slot.hash & (slots.size() - 1);
    while (slots[at].entry != empty) at = (at + 1) & (slots.size() - 1);
    slots[at] = slot;
    ++taken;
    ++live;
  }
}

void CaselessIndex::add(std::string_view name, std::size_t entry) {
  if (2 * (taken + 1) > slots.size()) {
    // Names taken out leave their slots to the next growth, which makes room only where the names need it.
    grow(std::max<std::size_t>(16, 4 * (live + 1) > slots.size() ? 2 * slots.size() : slots.size()));
  }
  const std::size_t hash = hashOf(name);
  std::size_t at = hash & (slots.size() - 1);
  while (slots[at].entry != empty) at = (at + 1) & (slots.size() - 1);
  slots[at] = {hash, entry, name};
  ++taken;
  ++live;
}

void CaselessIndex::remove(std::string_view name, std::size_t entry) {
  if (slots.empty()) return;
  const std::size_t hash = hashOf(name);
  for (std::size_t at = hash & (slots.size() - 1); slots[at].entry != empty; at = (at + 1) & (slots.size() - 1)) {
    Slot& slot = slots[at];
    if (slot.entry == entry && slot.hash == hash && sameName(slot.name, name)) {
      slot.entry = removed;
      --live;
      return;
    }
  }
}

std::size_t CaselessIndex::find(std::string_view name, std::size_t except) const {
  if (slots.empty()) return none;
  const std::size_t hash = hashOf(name);
  std::size_t first = none;
  for (std::size_t at = hash & (slots.size() - 1); slots[at].entry != empty; at = (at + 1) & (slots.size() - 1)) {
    const Slot& slot = slots[at];
    if (slot.entry != removed && slot.entry != except && slot.entry < first && slot.hash == hash &&
        sameName(slot.name, name)) {
      first = slot.entry;
    }
  }
  return first;
}
