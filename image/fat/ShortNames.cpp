#include "image/fat/ShortNames.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "image/fat/OemCodePage.h"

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

constexpr std::size_t baseLength = dirEntry::baseLength;
constexpr std::size_t extensionLength = dirEntry::extensionLength;
constexpr int longestTailDigits = 6;  // up to ~999999

// Letters whose capital code page 437 lacks (a grave, e circumflex, alpha,
// ...): Windows 95 finds no OEM character for the capital and puts "_".
constexpr unsigned char oemLowerWithoutCapital[] = {0x83, 0x85, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D,
                                                    0x93, 0x95, 0x96, 0x97, 0x98, 0x9F, 0xA0, 0xA1,
                                                    0xA2, 0xA3, 0xE0, 0xE3, 0xE6, 0xE7, 0xEB, 0xEE};

// Each byte as an 8.3 name holds it, in capitals; 0 for one it cannot hold
// (blank and dot included: the callers place those).
constexpr std::array<char, 256> shortNameCharacters = [] {
  std::array<char, 256> characters{};
  for (int byte = 0x21; byte < 0x100; ++byte) characters[byte] = oemUpperCase(static_cast<char>(byte));
  for (const char c : std::string_view("\"*+,./:;<=>?[\\]|")) characters[static_cast<unsigned char>(c)] = 0;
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
  ShortName name = makeShortName({}, {});
  for (std::size_t at = 0, to = 0; at < longName.size(); ++at) {
    if (at == dot) {
      to = baseLength;
      continue;
    }
    const std::optional<char> character = shortNameCharacter(longName[at]);
    if (!character) return std::nullopt;
    name[to++] = *character;
  }
  return name;
}

// prefix~number with the extension, made without temporaries.
ShortName tailedShortName(std::string_view prefix, int number, std::string_view extension) {
  ShortName name = makeShortName(prefix, extension);
  name[prefix.size()] = '~';
  std::to_chars(name.data() + prefix.size() + 1, name.data() + baseLength, number);
  return name;
}

}  // namespace

std::string shortNameText(const ShortName& name) {
  const auto length = [&name](std::size_t from, std::size_t size) {
    while (size > 0 && name[from + size - 1] == ' ') --size;
    return size;
  };
  const std::size_t base = length(0, baseLength);
  const std::size_t extension = length(baseLength, extensionLength);
  std::string text(name.data(), base);
  if (extension > 0) (text += '.').append(name.data() + baseLength, extension);
  return text;
}

bool isOwnShortName(std::string_view name) {
  const std::optional<ShortName> valid = asValidShortName(name);
  return valid && shortNameText(*valid) == name;
}

ShortName shortNameOf(const std::uint8_t* entry) {
  ShortName name;
  std::copy(entry + dirEntry::nameAt, entry + dirEntry::nameAt + name.size(), name.begin());
  // A first byte E5 is stored as 05, because E5 marks a deleted entry.
  if (static_cast<std::uint8_t>(name[0]) == dirEntry::storedE5) name[0] = static_cast<char>(dirEntry::deleted);
  return name;
}

std::string storedShortName(const std::uint8_t* entry) { return shortNameText(shortNameOf(entry)); }

ShortName storedForm(ShortName name) {
  if (static_cast<std::uint8_t>(name[0]) == dirEntry::deleted) name[0] = static_cast<char>(dirEntry::storedE5);
  return name;
}

std::optional<ShortName> generateShortName(std::string_view longName,
                                           const std::function<bool(const ShortName&)>& isTaken,
                                           const FreeTailSearch& freeTail) {
  if (const std::optional<ShortName> valid = asValidShortName(longName); valid && !isTaken(*valid)) return valid;

  // The basis: no blanks, no leading dots, each character as an 8.3 name holds it or "_". Its last
  // dot is the long name's last, unless only blanks and dots come before that one.
  std::size_t lastDot = longName.rfind('.');
  if (lastDot != std::string_view::npos && longName.find_first_not_of(" .") > lastDot) lastDot = std::string_view::npos;
  const auto basisPart = [&longName](std::size_t from, std::size_t to, char* out, std::size_t room) {
    std::size_t size = 0;
    for (std::size_t at = from; at < to && size < room; ++at) {
      const char c = longName[at];
      if (c != ' ' && c != '.') out[size++] = shortNameCharacter(c).value_or('_');
    }
    return size;
  };
  // Of the part before the last dot, its other dots dropped, no more than the longest prefix is needed.
  std::array<char, baseLength> base{};
  const std::size_t baseSize = basisPart(0, std::min(lastDot, longName.size()), base.data(), base.size());
  if (baseSize == 0) return std::nullopt;
  std::array<char, extensionLength> extensionBytes{};
  const std::size_t extensionSize = lastDot == std::string_view::npos
                                        ? 0
                                        : basisPart(lastDot + 1, longName.size(), extensionBytes.data(),
                                                    extensionBytes.size());
  const std::string_view extension(extensionBytes.data(), extensionSize);

  // Tails of one length at a time: the basis is cut to leave room for it.
  for (int first = 1, digits = 1; digits <= longestTailDigits; first *= 10, ++digits) {
    const std::string_view prefix(base.data(), std::min(baseSize, baseLength - 1 - static_cast<std::size_t>(digits)));
    if (const int number = freeTail(prefix, extension, first, first * 10 - 1); number != 0) {
      return tailedShortName(prefix, number, extension);
    }
  }
  return std::nullopt;
}

std::optional<ShortName> generateShortName(std::string_view longName,
                                           const std::function<bool(const ShortName&)>& isTaken) {
  return generateShortName(
      longName, isTaken, [&](std::string_view prefix, std::string_view extension, int first, int last) {
        for (int number = first; number <= last; ++number) {
          if (!isTaken(tailedShortName(prefix, number, extension))) return number;
        }
        return 0;
      });
}

bool couldBeShortNameOf(const ShortName& shortName, std::string_view longName) {
  // The tail the short name has, if any: the only one that could give it.
  int tail = 0;
  const std::string_view base(shortName.data(), baseLength);
  if (const std::size_t tilde = base.rfind('~'); tilde != std::string_view::npos) {
    const std::string_view digits = base.substr(tilde + 1, base.find(' ', tilde) - tilde - 1);
    std::from_chars(digits.data(), digits.data() + digits.size(), tail);
  }
  const std::optional<ShortName> made = generateShortName(
      longName, [&](const ShortName& candidate) { return candidate != shortName; },
      [&](std::string_view prefix, std::string_view extension, int first, int last) {
        const bool fits = tail >= first && tail <= last && tailedShortName(prefix, tail, extension) == shortName;
        return fits ? tail : 0;
      });
  return made == shortName;
}
