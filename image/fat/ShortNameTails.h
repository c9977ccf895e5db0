#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// The numeric tails that a folder's names take, for the short-name tail
// search: which names of the form PREFIX~N or PREFIX~N.EXT its entries
// answer to (long names and short names, whatever the letter case, as
// caselessName compares them), so that the lowest free tail is found in
// logarithmic time, however many names share one basis.
class ShortNameTails {
 public:
  // A name an entry answers to from now on; one that cannot be a tail's is not kept.
  void add(std::string_view name);
  // A name an entry no longer answers to.
  void remove(std::string_view name);
  // The lowest number from first to last whose name prefix~number(.extension)
  // no entry answers to; 0 when every one is taken.
  int lowestFree(std::string_view prefix, std::string_view extension, int first, int last) const;

 private:
  // The names of one prefix and extension: the runs of numbers taken, first
  // to last, and for a number more than one entry answers to, how many more.
  struct Family {
    std::map<int, int> runs;
    std::unordered_map<int, int> more;
  };
  static bool isTaken(const Family& family, int number);
  static void take(Family& family, int number);
  static void release(Family& family, int number);

  // Looked up by views of names, which make no string of their own.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, Family, NameHash, std::equal_to<>> families;  // by upper-case prefix and extension
};
