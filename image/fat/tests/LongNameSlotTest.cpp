#include <gtest/gtest.h>

#include "image/fat/LongNameSlots.h"
#include "image/fat/OemCodePage.h"

namespace {

// The slots of "Project notes.txt" before PROJEC~1.TXT, as Windows and mtools write them.
TEST(LongNameSlotWriter, WritesTheSlotsWindowsWrites) {
  const std::uint8_t shortName[] = "PROJEC~1TXT";
  const std::vector<DirectoryEntry> slots = longNameSlots(u"Project notes.txt", shortNameChecksum(shortName));

  const std::vector<DirectoryEntry> expected = {
      {0x42, '.',  0,    't',  0,    'x',  0,    't',  0,    0,    0, 0x0F, 0,    0x5B, 0xFF, 0xFF,
       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0xFF},
      {0x01, 'P', 0,   'r', 0,   'o', 0,   'j', 0,   'e', 0, 0x0F, 0,   0x5B, 'c', 0,
       't',  0,   ' ', 0,   'n', 0,   'o', 0,   't', 0,   0, 0,    'e', 0,    's', 0}};
  EXPECT_EQ(slots, expected);
}

TEST(LongNameSlotWriter, EveryLengthReadsBackWhole) {
  const std::uint8_t shortName[] = "LONGNA~1TXT";
  for (const std::size_t length : {1, 12, 13, 14, 26, 27, 254, 255}) {
    std::u16string name;
    for (std::size_t i = 0; i < length; ++i) name += static_cast<char16_t>(u'a' + i % 26);
    name[0] = u'\x00E9';
    LongNameSlots reader;
    for (const DirectoryEntry& slot : longNameSlots(name, shortNameChecksum(shortName))) {
      ASSERT_TRUE(isLongNameSlot(slot.data()));
      reader.add(slot.data());
    }
    EXPECT_EQ(slotCountFor(length), (length + 12) / 13);
    EXPECT_EQ(reader.takeFor(shortName).name, name) << length;
  }
}

TEST(OemCodePage, NamesGoBothWays) {
  std::string every;
  for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
  bool exact = true;
  EXPECT_EQ(toOemCodePage(fromOemCodePage(every), exact), every);
  EXPECT_TRUE(exact);
}

}  // namespace
