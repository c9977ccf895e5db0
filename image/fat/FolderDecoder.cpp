#include "image/fat/FolderDecoder.h"

#include "image/fat/ShortNames.h"

std::string DecodedEntry::ShortName() const { return storedShortName(raw); }

bool DecodedEntry::IsLabelOrDots() const {
  if (raw[dirEntry::attributesAt] & attribute::volumeLabel) return true;
  const std::string name = ShortName();
  return name == "." || name == "..";
}

bool FolderDecoder::next(DecodedEntry& entry) {
  for (; (at + 1) * dirEntry::size <= bytes.size(); ++at) {
    const std::uint8_t* raw = bytes.data() + at * dirEntry::size;
    if (raw[0] == dirEntry::neverUsed) break;
    if (raw[0] == dirEntry::deleted) {
      slots.reset();
      inRun = false;
      continue;
    }
    if (isLongNameSlot(raw)) {
      if (!inRun) runStart = at;
      inRun = true;
      if (raw[longNameSlot::ordinalAt] & longNameSlot::lastFlag) nameStart = at;
      slots.add(raw);
      continue;
    }
    entry.index = at;
    entry.slotsBefore = inRun ? at - runStart : 0;
    inRun = false;
    entry.longName = slots.takeFor(raw);
    entry.nameSlots = entry.longName.name ? at - nameStart : 0;
    entry.raw = raw;
    ++at;
    return true;
  }
  return false;
}
