#include "image/ShortNames.h"

#include <algorithm>
#include <array>

// Windows 95 makes a short name in two steps. The basis name: the long name
// in capitals, blanks dropped, leading dots dropped, every other dot but the
// last dropped, characters an 8.3 name cannot hold turned into "_"; up to 8
// characters before the last dot and up to 3 after it. The numeric tail:
// when the long name is not itself a valid 8.3 name, or that name is taken,
// "~1" is put after the basis (cut so the whole stays 8 characters), then
// "~2" and on until the name is free: "PROJEC~9", "PROJE~10", "PROJ~100".
// (Windows NT and later switch to a hashed form after "~4"; Windows 95 does
// not.)

namespace {

constexpr std::size_t baseLength = 8;
constexpr std::size_t extensionLength = 3;
constexpr int lastTail = 999999;

struct CasePair {
  unsigned char lower;
  unsigned char upper;
};

// Letters of code page 437 whose capital the code page holds too.
constexpr CasePair oemCapitals[] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80},
                                    {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8}};

// Letters whose capital code page 437 lacks (a grave, e circumflex, alpha,
// ...): Windows 95 finds no OEM character for the capital and puts "_".
constexpr unsigned char oemLowerWithoutCapital[] = {0x83, 0x85, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D,
                                                    0x93, 0x95, 0x96, 0x97, 0x98, 0x9F, 0xA0, 0xA1,
                                                    0xA2, 0xA3, 0xE0, 0xE3, 0xE6, 0xE7, 0xEB, 0xEE};

// Each byte as an 8.3 name holds it; 0 for one it cannot hold (blank and
// dot included: the callers place those).
constexpr std::array<char, 256> shortNameCharacters = [] {
  std::array<char, 256> characters{};
  for (int byte = 0x21; byte < 0x100; ++byte) characters[byte] = static_cast<char>(byte);
  for (const char c : std::string_view("\"*+,./:;<=>?[\\]|")) characters[static_cast<unsigned char>(c)] = 0;
  for (int letter = 'a'; letter <= 'z'; ++letter) characters[letter] = static_cast<char>(letter - 'a' + 'A');
  for (const CasePair& pair : oemCapitals) characters[pair.lower] = static_cast<char>(pair.upper);
  for (const unsigned char lower : oemLowerWithoutCapital) characters[lower] = 0;
  return characters;
}();

std::optional<char> shortNameCharacter(char c) {
  const char character = shortNameCharacters[static_cast<unsigned char>(c)];
  if (character == 0) return std::nullopt;
  return character;
}

ShortName makeShortName(std::string_view base, std::string_view extension) {
  ShortName name;
  name.fill(' ');
  std::copy(base.begin(), base.end(), name.begin());
  std::copy(extension.begin(), extension.end(), name.begin() + baseLength);
  return name;
}

// The long name in capitals when it is a valid 8.3 name.
std::optional<ShortName> asValidShortName(std::string_view longName) {
  const std::size_t dot = longName.find('.');
  const std::string_view base = longName.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : longName.substr(dot + 1);
  const bool fits = !base.empty() && base.size() <= baseLength && extension.size() <= extensionLength &&
                    (dot == std::string_view::npos || !extension.empty());
  if (!fits) return std::nullopt;
  std::string capitals;
  for (std::size_t at = 0; at < longName.size(); ++at) {
    if (at == dot) continue;
    const std::optional<char> character = shortNameCharacter(longName[at]);
    if (!character) return std::nullopt;
    capitals += *character;
  }
  return makeShortName(capitals.substr(0, base.size()), capitals.substr(base.size()));
}

}  // namespace

std::string shortNameText(const ShortName& name) {
  std::string base(name.begin(), name.begin() + baseLength);
  std::string extension(name.begin() + baseLength, name.end());
  base.erase(base.find_last_not_of(' ') + 1);
  extension.erase(extension.find_last_not_of(' ') + 1);
  return extension.empty() ? base : base + "." + extension;
}

std::optional<ShortName> generateShortName(std::string_view longName,
                                           const std::function<bool(const ShortName&)>& isTaken) {
  if (const std::optional<ShortName> valid = asValidShortName(longName); valid && !isTaken(*valid)) return valid;

  std::string basis;
  for (const char c : longName) {
    if (c == ' ') continue;
    basis += c == '.' ? '.' : shortNameCharacter(c).value_or('_');
  }
  basis.erase(0, basis.find_first_not_of('.'));
  const std::size_t lastDot = basis.rfind('.');
  std::string base = basis.substr(0, lastDot);
  std::erase(base, '.');
  const std::string extension =
      lastDot == std::string::npos ? std::string() : basis.substr(lastDot + 1, extensionLength);
  if (base.empty()) return std::nullopt;

  for (int number = 1; number <= lastTail; ++number) {
    const std::string tail = "~" + std::to_string(number);
    const ShortName candidate = makeShortName(base.substr(0, baseLength - tail.size()) + tail, extension);
    if (!isTaken(candidate)) return candidate;
  }
  return std::nullopt;
}
