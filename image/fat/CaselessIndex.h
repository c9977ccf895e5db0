#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

// The names of a folder's entries, looked up as Windows compares long
// names (caselessName: letter case does not count), each naming an entry
// by its number. The names are views of strings the caller keeps: it takes
// a name out before the string changes. The names lie in one open table,
// as a folder's thousands of names are looked up and changed a few at a time.
class CaselessIndex {
 public:
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  // Room for this many names without growing.
  void reserve(std::size_t names);
  void add(std::string_view name, std::size_t entry);
  void remove(std::string_view name, std::size_t entry);
  // The first entry that answers to name, as a DOS box finds it (the lowest
  // number), but never except; none when there is none.
  std::size_t find(std::string_view name, std::size_t except = none) const;

 private:
  static constexpr std::size_t empty = none;
  static constexpr std::size_t removed = none - 1;
  struct Slot {
    std::size_t hash = 0;
    std::size_t entry = empty;
    std::string_view name;
  };

  static std::size_t hashOf(std::string_view name);
  void grow(std::size_t capacity);

  std::vector<Slot> slots;  // a power of two of them, at most half in use
  std::size_t taken = 0;    // slots not empty: names, and names removed
  std::size_t live = 0;     // names
};

// Whether Windows takes a and b for one name.
bool sameName(std::string_view a, std::string_view b);
