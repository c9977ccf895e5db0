#include "engine/TempNameCounter.h"

#include "engine/NoDepend.h"

std::int32_t TempNameCounter::next() {
  const std::lock_guard guard(lock);
  if (++value >= cycle) value = 0;
  return value;
}

TempNameCounter& tempCounter() {
  static TempNameCounter counter;
  return counter;
}

std::string tempNameFor(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return "LFN" + repeatChar(static_cast<std::uint8_t>(5 - digits.size()), '0') + digits;
}
