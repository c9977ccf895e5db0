#pragma once

#include <cstdint>

// Key codes with the values of the platform's virtual keys, so that a window
// can pass the codes it receives straight through.
using TKey = std::uint16_t;

inline constexpr TKey vkTab = 0x09;
inline constexpr TKey vkReturn = 0x0D;
inline constexpr TKey vkPrior = 0x21;
inline constexpr TKey vkNext = 0x22;
inline constexpr TKey vkEnd = 0x23;
inline constexpr TKey vkHome = 0x24;
inline constexpr TKey vkLeft = 0x25;
inline constexpr TKey vkUp = 0x26;
inline constexpr TKey vkRight = 0x27;
inline constexpr TKey vkDown = 0x28;

// The modifier keys held while a key went down.
enum TShiftFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = std::uint8_t;
