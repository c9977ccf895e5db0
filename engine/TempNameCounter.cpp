#include "engine/TempNameCounter.h"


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

std::string tempNameFor(std::int32_t number) {
  std::string name = "LFN00000";
  for (std::size_t at = name.size(); number > 0 && at > 3; number /= 10) name[--at] = static_cast<char>('0' + number % 10);
  return name;
}
