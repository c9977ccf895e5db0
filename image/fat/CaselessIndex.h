#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <unordered_map>

// The names of a folder's entries, looked up as Windows compares long
// names (caselessName: letter case does not count), each naming an entry
// by its number. The names are views of strings the caller keeps: it takes
// a name out before the string changes.
class CaselessIndex {
 public:
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  void reserve(std::size_t names) { byName.reserve(names); }
  void add(std::string_view name, std::size_t entry) { byName.emplace(name, entry); }
  void remove(std::string_view name, std::size_t entry);
  // The first entry that answers to name, as a DOS box finds it (the lowest
  // number), but never except; none when there is none.
  std::size_t find(std::string_view name, std::size_t except = none) const;

 private:
  struct Hash {
    std::size_t operator()(std::string_view name) const;
  };
  struct Equal {
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_multimap<std::string_view, std::size_t, Hash, Equal> byName;
};

// Whether Windows takes a and b for one name.
bool sameName(std::string_view a, std::string_view b);
