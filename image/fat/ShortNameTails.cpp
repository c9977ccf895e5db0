#include "image/fat/ShortNameTails.h"

#include <array>
#include <iterator>
#include <optional>

#include "image/fat/FatLayout.h"
#include "image/fat/OemCodePage.h"

namespace {

constexpr std::size_t baseLength = dirEntry::baseLength;
constexpr std::size_t extensionLength = dirEntry::extensionLength;
constexpr std::size_t longestTail = 7;  // "~999999"

// Upper-case prefix, a dot, upper-case extension: at most 6, 1 and 3 bytes.
class FamilyName {
 public:
  FamilyName(std::string_view prefix, std::string_view extension)
      : size(static_cast<std::uint8_t>(prefix.size() + 1 + extension.size())) {
    char* at = bytes.data();
    for (const char c : prefix) *at++ = oemUpperCase(c);
    *at++ = '.';
    for (const char c : extension) *at++ = oemUpperCase(c);
  }
  std::string_view View() const { return {bytes.data(), size}; }

 private:
  std::array<char, baseLength + 1 + extensionLength> bytes{};
  std::uint8_t size;
};

struct TailName {
  FamilyName family;
  int number = 0;
};

// The parts of a name shaped like a short name with a tail, as the search makes them: "PROJEC~12.TXT".
std::optional<TailName> tailNameOf(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.size() > baseLength || extension.size() > extensionLength || extension.find('.') != std::string_view::npos ||
      (dot != std::string_view::npos && extension.empty())) {
    return std::nullopt;
  }
  const std::size_t tilde = base.rfind('~');
  if (tilde == std::string_view::npos || base.size() - tilde > longestTail || tilde + 1 == base.size() ||
      base[tilde + 1] == '0') {
    return std::nullopt;
  }
  int number = 0;
  for (const char digit : base.substr(tilde + 1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  return TailName{FamilyName(base.substr(0, tilde), extension), number};
}

}  // namespace

void ShortNameTails::add(std::string_view name) {
  const std::optional<TailName> tail = tailNameOf(name);
  if (!tail) return;
  const std::string_view familyName = tail->family.View();
  auto found = families.find(familyName);
  if (found == families.end()) found = families.try_emplace(std::string(familyName)).first;
  Family& family = found->second;
  if (isTaken(family, tail->number)) {
    ++family.more[tail->number];
  } else {
    take(family, tail->number);
  }
}

void ShortNameTails::remove(std::string_view name) {
  const std::optional<TailName> tail = tailNameOf(name);
  if (!tail) return;
  const auto family = families.find(tail->family.View());
  if (family == families.end() || !isTaken(family->second, tail->number)) return;
  if (const auto more = family->second.more.find(tail->number); more != family->second.more.end()) {
    if (--more->second == 0) family->second.more.erase(more);
  } else {
    release(family->second, tail->number);
  }
}

bool ShortNameTails::isTaken(const Family& family, int number) {
  const auto after = family.runs.upper_bound(number);
  return after != family.runs.begin() && std::prev(after)->second >= number;
}

void ShortNameTails::take(Family& family, int number) {
  std::map<int, int>& runs = family.runs;
  // Joined to the run that ends right before it and the one that starts right after it.
  auto after = runs.find(number + 1);
  int last = number;
  if (after != runs.end()) {
    last = after->second;
    runs.erase(after);
  }
  auto before = runs.lower_bound(number);
  if (before != runs.begin() && std::prev(before)->second == number - 1) {
    std::prev(before)->second = last;
  } else {
    runs.emplace(number, last);
  }
}

void ShortNameTails::release(Family& family, int number) {
  std::map<int, int>& runs = family.runs;
  auto run = std::prev(runs.upper_bound(number));  // the run holding number
  const int last = run->second;
  if (run->first == number) {
    runs.erase(run);
  } else {
    run->second = number - 1;
  }
  if (last > number) runs.emplace(number + 1, last);
}

int ShortNameTails::lowestFree(std::string_view prefix, std::string_view extension, int first, int last) const {
  const auto family = families.find(FamilyName(prefix, extension).View());
  int candidate = first;
  if (family != families.end()) {
    const std::map<int, int>& runs = family->second.runs;
    const auto after = runs.upper_bound(first);
    if (after != runs.begin() && std::prev(after)->second >= first) candidate = std::prev(after)->second + 1;
  }
  return candidate <= last ? candidate : 0;
}
