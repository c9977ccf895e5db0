#include "image/LongNameSlots.h"

#include <array>

namespace {

constexpr int maxSlots = 20;  // 20 x 13 characters hold the longest name, 255
constexpr std::uint8_t lastSlotFlag = 0x40;
constexpr std::array<int, 13> characterOffsets = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};

}  // namespace

std::uint8_t shortNameChecksum(const std::uint8_t* name11) {
  std::uint8_t sum = 0;
  for (int i = 0; i < 11; ++i) sum = static_cast<std::uint8_t>(((sum & 1) << 7) + (sum >> 1) + name11[i]);
  return sum;
}

void LongNameSlots::add(const std::uint8_t* slot) {
  const int sequence = slot[0] & 0x1F;
  const bool valid = sequence >= 1 && sequence <= maxSlots && slot[12] == 0 && slot[26] == 0 && slot[27] == 0;
  if (!valid) {
    reset();
    return;
  }
  if (slot[0] & lastSlotFlag) {
    // The physically first slot carries the name's end and starts a new run.
    expected = sequence;
    slotCount = sequence;
    checksum = slot[13];
    name.assign(static_cast<std::size_t>(sequence) * 13, u'\0');
  } else if (sequence != expected || slot[13] != checksum) {
    reset();
    return;
  }
  const std::size_t base = static_cast<std::size_t>(sequence - 1) * 13;
  for (std::size_t i = 0; i < characterOffsets.size(); ++i) {
    const int at = characterOffsets[i];
    name[base + i] = static_cast<char16_t>(slot[at] | slot[at + 1] << 8);
  }
  --expected;
}

std::optional<std::u16string> LongNameSlots::takeFor(const std::uint8_t* shortEntry) {
  const bool complete = expected == 0 && slotCount > 0;
  const bool matches = complete && shortNameChecksum(shortEntry) == checksum;
  reset();
  if (!matches) return std::nullopt;
  std::u16string longName = name.substr(0, name.find(u'\0'));
  if (longName.empty() || longName.size() > 255 || longName.find(u'\xFFFF') != std::u16string::npos) {
    return std::nullopt;
  }
  return longName;
}
