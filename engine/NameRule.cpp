#include "engine/NameRule.h"

#include <array>

namespace {

constexpr std::size_t longestName = 255;
constexpr std::string_view forbidden = "\"*?<>|/\\:";

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool isDevice(std::string_view name) {
  const std::string base = upperAscii(name.substr(0, name.find('.')));
  static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view device : devices) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
         base[3] <= '9';
}

}  // namespace

NameCheck checkName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return {NameFault::notAName};
  if (name.size() > longestName) return {NameFault::tooLong};
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || forbidden.find(c) != std::string_view::npos) {
      return {NameFault::forbiddenCharacter, c};
    }
  }
  if (name.find_first_not_of(". ") == std::string_view::npos) return {NameFault::onlyDotsOrBlanks};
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
