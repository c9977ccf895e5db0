#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

// The counter behind the temporary names LFN00000 to LFN99999, shared by
// every run of the program; each step is one atomic exchange, so no two
// runs ever get the same value.
class TempNameCounter {
 public:
  static constexpr std::int32_t cycle = 100000;

  // Advances the counter and returns its new value, 0 after 99999.
  std::int32_t next();

 private:
  std::atomic<std::int32_t> value{-1};
};

// The program's one counter.
TempNameCounter& tempCounter();

// "LFN" and the number in five digits.
std::string tempNameFor(std::int32_t number);
inline constexpr std::size_t tempNameLength = 8;
// Whether name is one of those temporary names, as a batch file's first ren of two takes it.
bool isTempName(std::string_view name);
