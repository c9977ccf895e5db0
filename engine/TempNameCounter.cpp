#include "engine/TempNameCounter.h"

#include <charconv>

#include "engine/NoDepend.h"

std::int32_t TempNameCounter::next() {
  std::int32_t current = value.load();
  std::int32_t advanced = 0;
  do {
    advanced = current + 1 >= cycle ? 0 : current + 1;
  } while (!value.compare_exchange_weak(current, advanced));
  return advanced;
}

TempNameCounter& tempCounter() {
  static TempNameCounter counter;
  return counter;
}

namespace {
constexpr std::string_view tempNamePrefix = "LFN";
}  // namespace

std::string tempNameFor(std::int32_t number) {
  // Formatted without a heap allocation: a run names one temporary file per "~" name.
  char digits[8];
  const std::size_t count =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
  std::string name = std::string(tempNamePrefix) + repeatChar(static_cast<std::uint8_t>(5 - count), '0');
  return name.append(digits, count);
}

bool isTempName(std::string_view name) {
  return name.size() == tempNameLength && name.starts_with(tempNamePrefix) &&
         name.substr(tempNamePrefix.size()).find_first_not_of("0123456789") == std::string_view::npos;
}
