#include <gtest/gtest.h>

#include <algorithm>

#include "image/fat/FatLayout.h"
#include "image/fat/OrphanedSlots.h"
#include "image/fat/ShortNames.h"
#include "image/fat/SlotSalvage.h"
#include "image/fat/tests/MemoryVolume.h"

namespace {

ShortName stored(const std::string& name11) {
  ShortName name;
  std::copy(name11.begin(), name11.end(), name.begin());
  return name;
}

struct ShortNameCase {
  const char* shortName;  // 11 bytes
  const char* longName;
  bool could;
};

TEST(CouldBeShortNameOf, TheNameInCapitalsOrItsBasisWithAnyTail) {
  const ShortNameCase cases[] = {
      {"PROJEC~1TXT", "Project notes.txt", true},  {"PROJEC~7TXT", "Project notes.txt", true},
      {"PROJE~10TXT", "Project notes.txt", true},  {"PROJ~100TXT", "Project notes.txt", true},
      {"PROJEC~1DOC", "Project notes.txt", false}, {"PROJE~1 TXT", "Project notes.txt", false},
      {"NOTES   TXT", "Project notes.txt", false}, {"README  TXT", "Readme.txt", true},
      {"README~1TXT", "Readme.txt", true},         {"README  TXT", "Read me.txt", false},
      {"MYLONG~1TXT", "my.long.file.name.txt", true}, {"VER_12~1TEX", "ver +1.2.text", true},
  };
  for (const ShortNameCase& each : cases) {
    EXPECT_EQ(couldBeShortNameOf(stored(each.shortName), each.longName), each.could)
        << each.shortName << " from " << each.longName;
  }
}

std::string ascii(const std::u16string& name) { return {name.begin(), name.end()}; }

std::vector<std::string> salvaged(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::uint8_t> bytes((entries.size() + 1) * dirEntry::size, 0);
  placeEntries(bytes, entries);
  const FolderSalvage salvage = salvageNames(bytes);
  std::vector<std::string> lines;
  for (const SalvagedName& name : salvage.attached) lines.push_back(std::to_string(name.entry) + " " + ascii(name.name));
  for (const UnattachedName& name : salvage.unattached) lines.push_back("- " + ascii(name.name) + ": " + name.why);
  return lines;
}

std::vector<DirectoryEntry> deletedSlots(std::vector<DirectoryEntry> entries) {
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) entries[i][0] = dirEntry::deleted;
  return entries;
}

TEST(SalvageNames, GivesEachNameOnlyToTheEntryItIsProvenToBelongTo) {
  const auto notes = namedEntry(u"Project notes.txt", "PROJEC~1TXT", attribute::archive);
  const auto readme = namedEntry(u"Readme.txt", "README  TXT", attribute::archive);
  const auto summary = namedEntry(u"Summary 1998.doc", "SUMMAR~1DOC", attribute::archive);
  const auto exactly13 = namedEntry(u"Hidden folder", "HIDDEN~1   ", attribute::folder);
  struct Case {
    const char* name;
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"deleted runs, as strip leaves them",
       [&] {
         auto all = deletedSlots(notes);
         for (const auto& more : {deletedSlots(readme), deletedSlots(exactly13)}) all.insert(all.end(), more.begin(), more.end());
         return all;
       }(),
       {"2 Project notes.txt", "4 Readme.txt", "6 Hidden folder"}},
      {"a live run torn from its entry: the slots in another order, the entry elsewhere",
       {notes[1], readme[0], notes[0], readme[1], notes[2]},
       {"4 Project notes.txt", "3 Readme.txt"}},
      {"a renamed entry under its old slots, a run of no entry",
       {notes[0], notes[1], shortEntry("NOTES   TXT", attribute::archive), summary[0], summary[1]},
       {"- Project notes.txt: no entry without a long name has its checksum and a short name Windows 95 could make "
        "from it",
        "- Summary 1998.doc: no entry without a long name has its checksum and a short name Windows 95 could make "
        "from it"}},
      {"an entry with a long name of its own takes none", readme, {}},
  };
  for (const Case& each : cases) {
    std::vector<std::string> lines = salvaged(each.entries);
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected = each.lines;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected) << each.name;
  }
}

}  // namespace
