#pragma once

#include <cstddef>
#include <cstdint>

// Numbers stored with their least significant byte first, as FAT stores
// every field and the undo file its numbers: size bytes (1 to 8) at bytes.
inline constexpr std::uint64_t loadLittleEndian(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i > 0; --i) value = value << 8 | bytes[i - 1];
  return value;
}

inline constexpr void storeLittleEndian(std::uint8_t* bytes, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline constexpr std::uint32_t loadLe16(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(loadLittleEndian(bytes, 2));
}
inline constexpr std::uint32_t loadLe32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(loadLittleEndian(bytes, 4));
}
inline constexpr void storeLe16(std::uint8_t* bytes, std::uint32_t value) { storeLittleEndian(bytes, value, 2); }
inline constexpr void storeLe32(std::uint8_t* bytes, std::uint32_t value) { storeLittleEndian(bytes, value, 4); }
