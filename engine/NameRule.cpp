#include "engine/NameRule.h"

#include <array>

namespace {

constexpr std::size_t longestName = 255;
constexpr std::string_view forbidden = "\"*?<>|/\\:";

// What each byte is to a name, in a table, as every name of a walk passes here.
constexpr unsigned char refusedByte = 1;  // a control byte or a forbidden one
constexpr unsigned char notDotOrBlank = 2;
constexpr std::array<unsigned char, 256> byteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (std::size_t c = 0; c < kinds.size(); ++c) kinds[c] = c == '.' || c == ' ' ? 0 : notDotOrBlank;
  for (std::size_t c = 0; c < 0x20; ++c) kinds[c] |= refusedByte;
  for (const char c : forbidden) kinds[static_cast<unsigned char>(c)] |= refusedByte;
  return kinds;
}();

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool isDevice(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  if (stem.size() != 3 && stem.size() != 4) return false;  // no device name has another length
  const std::string base = upperAscii(stem);
  static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view device : devices) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

NameCheck checkName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return {NameFault::notAName};
  if (name.size() > longestName) return {NameFault::tooLong};
  // Byte by byte, stopping at the first refused one.
  unsigned char kinds = 0;
  for (const char c : name) {
    const unsigned char kind = byteKinds[static_cast<unsigned char>(c)];
    if (kind & refusedByte) return {NameFault::forbiddenCharacter, c};
    kinds |= kind;
  }
  if (!(kinds & notDotOrBlank)) return {NameFault::onlyDotsOrBlanks};
  if (name.back() == '.' || name.back() == ' ') return {NameFault::trailingDotOrBlank};
  if (isDevice(name)) return {NameFault::device};
  return {};
}

std::string printableName(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) {
      text += '^';
      text += static_cast<char>(c + '@');
    } else {
      text += c;
    }
  }
  return text;
}
