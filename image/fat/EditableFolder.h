#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/fat/CaselessIndex.h"
#include "image/fat/FatAllocator.h"
#include "image/fat/FatLayout.h"
#include "image/fat/FolderLoader.h"
#include "image/fat/OrphanedSlots.h"
#include "image/fat/ShortNameTails.h"
#include "image/fat/ShortNames.h"
#include "image/io/SectorSink.h"

// One folder's entries as they lie in the image, changed in memory the way
// Windows 95 changes them when a DOS box renames an entry or sets its
// attributes, and handed on as whole sectors only at the end.
class EditableFolder {
 public:
  struct Entry {
    std::size_t index = 0;        // of its short entry, in entries from the folder's start
    std::size_t slotCount = 0;    // its long-name slots, right before it
    std::size_t slotsBefore = 0;  // every slot right before it, its own and any that gave it no name
    std::string slotDamage;       // why the slots before it give no name, as LongNameSlots says; empty when none
    std::string name;             // the long name (OEM bytes), or the short name
    std::string shortName;        // "PROJEC~1.TXT"
    ShortName originalShortName{};  // as the image holds it: what a rename keeps where it can
    std::uint8_t attributes = 0;
    std::uint32_t firstCluster = 0;
    std::string originalName;  // name and attributes as the image holds them
    std::uint8_t originalAttributes = 0;
    bool renamed = false;

    bool IsFolder() const { return attributes & attribute::folder; }
  };

  // Reads the folder (all of its clusters); withoutLongNames drops its long
  // names as strip does, deleting their slots. Orphaned slot runs are
  // deleted either way, so that no DOS tool hangs them on another entry. folderName is for messages.
  // owners, when given, hold the clusters of the folders of the change read
  // before it, and take its own. Throws ImageError for damage, as
  // loadFolder does for an edit.
  // A long name the code page cannot hold keeps its slots, as does each
  // one keepsLongName (when given) holds to: no batch file line gives
  // them back.
  EditableFolder(FatVolume& volume, FolderLocation location, std::string folderName, bool withoutLongNames,
                 ClusterOwners* owners, const std::function<bool(std::string_view longName)>& keepsLongName = {});

  const FolderLocation& Location() const { return location; }
  const std::vector<std::uint32_t>& Clusters() const { return clusters; }
  const std::string& Name() const { return folderName; }
  // Every entry but ".", ".." and the volume label, in the order loaded.
  const std::vector<Entry>& Entries() const { return entries; }
  std::size_t EntriesMoved() const { return entriesMoved; }
  // The orphaned slot runs deleted when the folder was read.
  const std::vector<OrphanedRun>& OrphansRemoved() const { return orphansRemoved; }

  Entry& at(std::size_t entry) { return entries[entry]; }
  // The entry a DOS box finds by name: by its long or short name, in any
  // letter case (as caselessName compares them), the first in the folder;
  // never except. CaselessIndex::none when none.
  std::size_t find(std::string_view name, std::size_t except = CaselessIndex::none) const {
    indexNames();
    return byName.find(name, except);
  }
  // Why a rename cannot be done; none when it is done.
  enum class RenameRefusal { none, noShortNameLeft, rootFolderFull, tooManyEntries, diskFull };
  // Gives entry the new name: long-name slots with the short name it had
  // when the folder was read, when that is free in the folder and the new
  // name is not itself an 8.3 name in capitals; otherwise (and always with
  // SetNewShortNames) as Windows 95 does, a short name of its own making,
  // long-name slots when the name is not that short name. The entry
  // stays where it is when there is room right before it, else moves to the
  // first free run of entries, else the folder grows by clusters from fat
  // (to at most maxFolderEntries).
  RenameRefusal rename(Entry& entry, const std::string& newName, FatAllocator& fat);
  // Before a rename gives the entry except a name that another entry, renamed
  // already, answers to only by the short name it kept: that one takes a
  // short name as Windows 95 makes it, which is not that name, as it would
  // have had one. False when no entry gave way.
  bool yieldShortName(std::string_view name, std::size_t except, FatAllocator& fat);
  void setAttributes(Entry& entry, std::uint8_t attributes);
  // Renames make every short name as Windows 95 does, keeping none.
  void SetNewShortNames(bool on) { newShortNames = on; }
  // Hands every sector that differs from the image to sink; returns how many.
  std::size_t writeChanges(SectorSink& sink) const;

 private:
  static constexpr std::size_t longestRun = 21;  // 20 slots and the short entry

  void load(bool withoutLongNames, const std::function<bool(std::string_view longName)>& keepsLongName);
  // The short name entry keeps under newName; none when it takes a new one.
  std::optional<ShortName> keptShortName(const Entry& entry, const std::string& newName) const;
  // rename's work, with the entry out of the index.
  RenameRefusal giveName(Entry& entry, const std::string& newName, FatAllocator& fat);
  void indexNames() const;
  void index(std::size_t entry) const;
  void unindex(std::size_t entry);
  bool isFree(std::size_t at, std::size_t ownFirst, std::size_t ownLast) const;
  std::size_t firstFreeRun(std::size_t length, std::size_t ownFirst, std::size_t ownLast);
  void freed(std::size_t from);
  std::uint8_t* rawEntry(std::size_t at) { return bytes.data() + at * dirEntry::size; }
  std::uint64_t sectorAt(std::size_t offset) const;

  FatVolume& volume;
  FolderLocation location;
  std::string folderName;
  std::vector<std::uint32_t> clusters;  // empty for the fixed root folder
  std::vector<std::uint8_t> bytes;      // whole sectors
  std::vector<std::uint8_t> original;   // as read; clusters added later are not in it
  std::size_t capacity = 0;             // entries the folder has room for
  std::size_t usedEnd = 0;              // its first never-used entry
  std::vector<Entry> entries;
  std::vector<OrphanedRun> orphansRemoved;
  // The entries' long and short names, taken out before they change; made
  // when a name is first looked up, as a folder only walked needs none.
  mutable bool indexed = false;
  mutable CaselessIndex byName;
  mutable ShortNameTails tails;                           // the same names, for the short-name tail search
  std::array<std::size_t, longestRun + 1> noRunBefore{};  // by run length: no free run starts earlier
  std::size_t entriesMoved = 0;
  bool newShortNames = false;
};
