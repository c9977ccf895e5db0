#include <gtest/gtest.h>

#include "image/fat/FatLayout.h"
#include "image/fat/FolderDecoder.h"
#include "image/fat/tests/MemoryVolume.h"

namespace {

// One decoded entry as a line: index, short name, slots before it, slots of its name, long name, damage.
std::string lineOf(const DecodedEntry& entry) {
  std::string longName;
  for (const char16_t c : entry.longName.name.value_or(u"")) longName += static_cast<char>(c);
  return std::to_string(entry.index) + " " + entry.ShortName() + " " + std::to_string(entry.slotsBefore) + "/" +
         std::to_string(entry.nameSlots) + " \"" + longName + "\"" +
         (entry.longName.damage.empty() ? "" : " (" + entry.longName.damage + ")") +
         (entry.IsLabelOrDots() ? " label or dots" : "");
}

std::vector<std::string> decoded(const std::vector<DirectoryEntry>& entries, std::size_t* end = nullptr) {
  std::vector<std::uint8_t> bytes((entries.size() + 2) * dirEntry::size, 0);
  placeEntries(bytes, entries);
  // Past the first never-used entry nothing counts, whatever it holds.
  bytes[(entries.size() + 1) * dirEntry::size] = 'X';
  FolderDecoder decoder(bytes);
  std::vector<std::string> lines;
  for (DecodedEntry entry; decoder.next(entry);) lines.push_back(lineOf(entry));
  if (end) *end = decoder.End();
  return lines;
}

std::vector<DirectoryEntry> join(const std::vector<std::vector<DirectoryEntry>>& parts) {
  std::vector<DirectoryEntry> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(FolderDecoder, GivesEachShortEntryTheNameItsSlotsGiveItUpToTheFirstNeverUsedEntry) {
  DirectoryEntry deleted = shortEntry("GONE    TXT", attribute::archive);
  deleted[0] = dirEntry::deleted;
  std::vector<DirectoryEntry> orphan = namedEntry(u"Orphan name.txt", "ORPHAN~1TXT", attribute::archive);
  orphan.back() = shortEntry("OTHER   TXT", attribute::archive);  // its slots belong to no entry
  std::size_t end = 0;

  const std::vector<std::string> lines =
      decoded(join({{shortEntry("LABEL      ", attribute::volumeLabel)},
                    namedEntry(u"Project notes.txt", "PROJEC~1TXT", attribute::hidden),
                    {deleted},
                    orphan,
                    {shortEntry("\x05"
                                "BC     TXT",
                                attribute::archive)}}),
              &end);

  EXPECT_EQ(lines, (std::vector<std::string>{"0 LABEL 0/0 \"\" label or dots",
                                             "3 PROJEC~1.TXT 2/2 \"Project notes.txt\"", "7 OTHER.TXT 2/0 \"\"",
                                             "8 \xE5"
                                             "BC.TXT 0/0 \"\""}));
  EXPECT_EQ(end, 9u);
}

TEST(FolderDecoder, ADeletedEntryBreaksARunOfSlots) {
  std::vector<DirectoryEntry> entries = namedEntry(u"Project notes.txt", "PROJEC~1TXT", attribute::archive);
  entries.insert(entries.begin() + 1, shortEntry("DELETED TXT", attribute::archive));
  entries[1][0] = dirEntry::deleted;

  EXPECT_EQ(decoded(entries), (std::vector<std::string>{"3 PROJEC~1.TXT 1/0 \"\""}));
}

TEST(FolderDecoder, SaysWhySlotsReadersReadOtherwiseGiveNoName) {
  std::vector<DirectoryEntry> entries = namedEntry(u"Project notes.txt", "PROJEC~1TXT", attribute::archive);
  entries[1][longNameSlot::ordinalAt] = 0x21;

  EXPECT_EQ(
      decoded(entries),
      (std::vector<std::string>{"2 PROJEC~1.TXT 2/0 \"\" (slot ordinal 0x21 has bits beyond its sequence number)"}));
}

}  // namespace
