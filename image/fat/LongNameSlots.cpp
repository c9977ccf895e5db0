#include "image/fat/LongNameSlots.h"

#include <array>

#include "image/io/LittleEndian.h"

namespace {

std::string hexByte(std::uint8_t byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  return {'0', 'x', digits[byte >> 4], digits[byte & 0x0F]};
}

}  // namespace

std::uint8_t shortNameChecksum(const std::uint8_t* name11) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < dirEntry::nameLength; ++i)
    sum = static_cast<std::uint8_t>(((sum & 1) << 7) + (sum >> 1) + name11[i]);
  return sum;
}

void LongNameSlots::add(const std::uint8_t* slot) {
  const std::uint8_t ordinal = slot[longNameSlot::ordinalAt];
  if (ordinal & ~(longNameSlot::lastFlag | longNameSlot::sequenceBits)) {
    damage = "slot ordinal " + hexByte(ordinal) + " has bits beyond its sequence number";
    dropRun();
    return;
  }
  const int sequence = ordinal & longNameSlot::sequenceBits;
  if (sequence < 1 || sequence > static_cast<int>(longNameSlot::maxSlots) || slot[longNameSlot::typeAt] != 0) {
    dropRun();
    return;
  }
  if (ordinal & longNameSlot::lastFlag) {
    // The physically first slot carries the name's end and starts a new run.
    expected = sequence;
    slotCount = sequence;
    checksum = slot[longNameSlot::checksumAt];
    name.assign(static_cast<std::size_t>(sequence) * longNameSlot::charactersPerSlot, u'\0');
    damage.clear();
  } else if (sequence != expected || slot[longNameSlot::checksumAt] != checksum) {
    dropRun();
    return;
  }
  const std::size_t base = static_cast<std::size_t>(sequence - 1) * longNameSlot::charactersPerSlot;
  for (std::size_t i = 0; i < longNameSlot::charactersPerSlot; ++i) {
    name[base + i] = static_cast<char16_t>(loadLe16(slot + longNameSlot::characterAt[i]));
  }
  --expected;
}

LongNameSlots::LongName LongNameSlots::takeFor(const std::uint8_t* shortEntry) {
  LongName found{.name = std::nullopt, .damage = damage};
  const bool complete = expected == 0 && slotCount > 0;
  const bool matches = complete && shortNameChecksum(shortEntry) == checksum;
  reset();
  if (!matches) return found;
  // The name ends at its 0000, after which every reader stops, or at the
  // FFFF padding when it has none; characters after that padding some
  // readers take as the name's and Windows does not.
  constexpr std::u16string_view endMarks(u"\0\xFFFF", 2);
  const std::size_t end = name.find_first_of(endMarks);
  if (end != std::u16string::npos && name[end] == u'\xFFFF' &&
      name.find_first_not_of(endMarks, end) != std::u16string::npos) {
    found.damage = "characters follow the FFFF padding of the name";
    return found;
  }
  std::u16string longName = name.substr(0, end);
  if (!longName.empty() && longName.size() <= 255) found.name = std::move(longName);
  return found;
}

std::size_t slotCountFor(std::size_t characters) {
  return (characters + longNameSlot::charactersPerSlot - 1) / longNameSlot::charactersPerSlot;
}

std::vector<DirectoryEntry> longNameSlots(std::u16string_view name, std::uint8_t checksum) {
  const std::size_t count = slotCountFor(name.size());
  std::vector<DirectoryEntry> slots(count);
  for (std::size_t sequence = 1; sequence <= count; ++sequence) {
    DirectoryEntry& slot = slots[count - sequence];
    slot.fill(0);
    slot[longNameSlot::ordinalAt] =
        static_cast<std::uint8_t>(sequence | (sequence == count ? longNameSlot::lastFlag : 0));
    slot[dirEntry::attributesAt] = attribute::longNameSlot;
    slot[longNameSlot::checksumAt] = checksum;
    for (std::size_t i = 0; i < longNameSlot::charactersPerSlot; ++i) {
      const std::size_t at = (sequence - 1) * longNameSlot::charactersPerSlot + i;
      const char16_t character = at < name.size() ? name[at] : at == name.size() ? u'\0' : u'\xFFFF';
      storeLe16(slot.data() + longNameSlot::characterAt[i], character);
    }
  }
  return slots;
}
