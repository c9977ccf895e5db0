#include "image/tree/FolderReader.h"

#include "image/fat/FatLayout.h"
#include "image/fat/OemCodePage.h"
#include "image/fat/ShortNames.h"

bool FolderReader::next(FolderEntry& entry) {
  for (; offset + dirEntry::size <= bytes.size(); offset += dirEntry::size) {
    const std::uint8_t* raw = bytes.data() + offset;
    if (raw[0] == dirEntry::deleted) {
      slots.reset();
      continue;
    }
    if (isLongNameSlot(raw)) {
      slots.add(raw);
      continue;
    }
    const LongNameSlots::LongName found = slots.takeFor(raw);
    const std::optional<std::u16string>& longName = found.name;
    entry.slotDamage = found.damage;
    entry.shortName = storedShortName(raw);
    entry.data.dwFileAttributes = raw[dirEntry::attributesAt] & attribute::all;
    entry.data.namesExact = true;
    if (longName) {
      entry.data.cFileName = toOemCodePage(*longName, entry.data.namesExact);
      entry.data.cAlternateFileName = entry.shortName;
    } else {
      entry.data.cFileName = entry.shortName;
      entry.data.cAlternateFileName.clear();
    }
    entry.firstCluster = firstClusterOf(raw, type);
    offset += dirEntry::size;
    return true;
  }
  return false;
}
