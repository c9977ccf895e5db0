#include "image/fat/CaselessIndex.h"

#include <algorithm>

#include "image/fat/OemCodePage.h"

std::size_t CaselessIndex::Hash::operator()(std::string_view name) const {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(oemUpperCase(c))) * 0x100000001B3;
  return static_cast<std::size_t>(hash ^ hash >> 32);
}

bool CaselessIndex::Equal::operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return oemUpperCase(x) == oemUpperCase(y); });
}

void CaselessIndex::remove(std::string_view name, std::size_t entry) {
  const auto [from, to] = byName.equal_range(name);
  for (auto it = from; it != to; ++it) {
    if (it->second == entry) {
      byName.erase(it);
      return;
    }
  }
}

std::size_t CaselessIndex::find(std::string_view name, std::size_t except) const {
  std::size_t first = none;
  const auto [from, to] = byName.equal_range(name);
  for (auto it = from; it != to; ++it) {
    if (it->second != except) first = std::min(first, it->second);
  }
  return first;
}
