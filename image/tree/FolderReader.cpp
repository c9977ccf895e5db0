#include "image/tree/FolderReader.h"

#include "image/fat/OemCodePage.h"
#include "image/fat/ShortNames.h"

namespace {

constexpr std::size_t entryBytes = 32;

}  // namespace

bool FolderReader::next(FolderEntry& entry) {
  for (; offset + entryBytes <= bytes->size(); offset += entryBytes) {
    const std::uint8_t* raw = bytes->data() + offset;
    if (raw[0] == 0xE5) {
      slots.reset();
      continue;
    }
    if (LongNameSlots::isSlot(raw)) {
      slots.add(raw);
      continue;
    }
    const LongNameSlots::LongName found = slots.takeFor(raw);
    const std::optional<std::u16string>& longName = found.name;
    entry.slotDamage = found.damage;
    entry.shortName = storedShortName(raw);
    entry.data.dwFileAttributes = raw[11] & 0x3F;
    entry.data.namesExact = true;
    if (longName) {
      entry.data.cFileName = toOemCodePage(*longName, entry.data.namesExact);
      entry.data.cAlternateFileName = entry.shortName;
    } else {
      entry.data.cFileName = entry.shortName;
      entry.data.cAlternateFileName.clear();
    }
    entry.firstCluster = static_cast<std::uint32_t>(raw[26] | raw[27] << 8);
    if (type == FatType::fat32) entry.firstCluster |= static_cast<std::uint32_t>(raw[20] | raw[21] << 8) << 16;
    offset += entryBytes;
    return true;
  }
  return false;
}
