#include "image/fat/LongNameSlots.h"

#include <array>

#include "image/io/LittleEndian.h"

namespace {

constexpr int maxSlots = 20;  // 20 x 13 characters hold the longest name, 255
constexpr std::size_t charactersPerSlot = 13;
constexpr std::uint8_t lastSlotFlag = 0x40;
constexpr std::uint8_t sequenceBits = 0x1F;
constexpr std::uint8_t slotAttributes = 0x0F;
constexpr std::array<std::size_t, charactersPerSlot> characterOffsets = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};

std::string hexByte(std::uint8_t byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  return {'0', 'x', digits[byte >> 4], digits[byte & 0x0F]};
}

}  // namespace

std::uint8_t shortNameChecksum(const std::uint8_t* name11) {
  std::uint8_t sum = 0;
  for (int i = 0; i < 11; ++i) sum = static_cast<std::uint8_t>(((sum & 1) << 7) + (sum >> 1) + name11[i]);
  return sum;
}

void LongNameSlots::add(const std::uint8_t* slot) {
  if (slot[0] & ~(lastSlotFlag | sequenceBits)) {
    damage = "slot ordinal " + hexByte(slot[0]) + " has bits beyond its sequence number";
    dropRun();
    return;
  }
  const int sequence = slot[0] & sequenceBits;
  if (sequence < 1 || sequence > maxSlots || slot[12] != 0) {
    dropRun();
    return;
  }
  if (slot[0] & lastSlotFlag) {
    // The physically first slot carries the name's end and starts a new run.
    expected = sequence;
    slotCount = sequence;
    checksum = slot[13];
    name.assign(static_cast<std::size_t>(sequence) * 13, u'\0');
    damage.clear();
  } else if (sequence != expected || slot[13] != checksum) {
    dropRun();
    return;
  }
  const std::size_t base = static_cast<std::size_t>(sequence - 1) * 13;
  for (std::size_t i = 0; i < characterOffsets.size(); ++i) {
    const std::size_t at = characterOffsets[i];
    name[base + i] = static_cast<char16_t>(loadLe16(slot + at));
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

std::size_t slotCountFor(std::size_t characters) { return (characters + charactersPerSlot - 1) / charactersPerSlot; }

std::vector<DirectoryEntry> longNameSlots(std::u16string_view name, std::uint8_t checksum) {
  const std::size_t count = slotCountFor(name.size());
  std::vector<DirectoryEntry> slots(count);
  for (std::size_t sequence = 1; sequence <= count; ++sequence) {
    DirectoryEntry& slot = slots[count - sequence];
    slot.fill(0);
    slot[0] = static_cast<std::uint8_t>(sequence | (sequence == count ? lastSlotFlag : 0));
    slot[11] = slotAttributes;
    slot[13] = checksum;
    for (std::size_t i = 0; i < charactersPerSlot; ++i) {
      const std::size_t at = (sequence - 1) * charactersPerSlot + i;
      const char16_t character = at < name.size() ? name[at] : at == name.size() ? u'\0' : u'\xFFFF';
      storeLe16(slot.data() + characterOffsets[i], character);
    }
  }
  return slots;
}
