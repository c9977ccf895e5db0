#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The long names a folder still holds in slots that give no entry its name
// (live orphaned runs, as DEL and a sort leave them, and deleted runs right
// before an entry, as strip and Windows leave them), each given to the
// short entry it belongs to only where that can be proven: the run's
// checksum is that of the entry's short name, the short name is one
// Windows 95 could have made from the long name (basis and tail), and no
// other entry without a long name qualifies.
struct SalvagedName {
  std::size_t entry = 0;  // of the short entry, in entries from the folder's start
  std::u16string name;
};

// A name found in the slots that no entry is proven to own.
struct UnattachedName {
  std::u16string name;
  std::string why;  // "no entry without a long name has its checksum and a short name made from it"
};

struct FolderSalvage {
  std::vector<SalvagedName> attached;  // in the order of their entries
  std::vector<UnattachedName> unattached;
};

// Of a folder's bytes.
FolderSalvage salvageNames(std::span<const std::uint8_t> bytes);
