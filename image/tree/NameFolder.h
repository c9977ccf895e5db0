#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileSystem.h"
#include "image/fat/CaselessIndex.h"
#include "image/fat/FatLayout.h"

// One folder by the names of its entries, as a DOS box sees it: an entry is
// found by its name or its short name, whatever the letter case (as
// caselessName compares them), the first one listed when several answer.
class NameFolder {
 public:
  struct Entry {
    std::string name;
    std::string shortName;  // empty when the entry has no separate one
    std::uint8_t attributes = 0;
    std::string listedName;  // its name when the folder was read

    bool IsFolder() const { return attributes & attribute::folder; }
  };

  explicit NameFolder(std::vector<Entry> entries);
  NameFolder(NameFolder&&) = default;
  NameFolder& operator=(NameFolder&&) = default;

  // The folder ("C:\Work\Old reports\") as fileSystem lists it, without the
  // volume label, "." and ".."; empty when it cannot be listed.
  static NameFolder listed(FileSystem& fileSystem, const std::string& folder);
  // A folder of this machine, its entries in the order of their names.
  static NameFolder ofHostFolder(const std::string& folder);

  const std::vector<Entry>& Entries() const { return entries; }
  // The entry named name, never except; CaselessIndex::none when none.
  std::size_t find(std::string_view name, std::size_t except = CaselessIndex::none) const {
    return byName.find(name, except);
  }
  void setAttributes(std::size_t entry, std::uint8_t attributes) { entries[entry].attributes = attributes; }
  // Gives the entry the name newName and no separate short name.
  void rename(std::size_t entry, const std::string& newName);

 private:
  void index(std::size_t entry);

  std::vector<Entry> entries;  // never reallocated: the index holds views of their names
  CaselessIndex byName;
};
