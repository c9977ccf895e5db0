#pragma once

#include <cstdint>

// A colour: 0x00BBGGRR for a fixed colour, or systemColor | a system colour
// index (the COLOR_* numbers of the platform) for one the user's scheme decides.
using TColor = std::uint32_t;

inline constexpr TColor systemColor = 0xFF000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clScrollBar = systemColor | 0;
inline constexpr TColor clWindow = systemColor | 5;
inline constexpr TColor clWindowText = systemColor | 8;
inline constexpr TColor clHighlight = systemColor | 13;
inline constexpr TColor clHighlightText = systemColor | 14;
inline constexpr TColor clBtnFace = systemColor | 15;
inline constexpr TColor clBtnText = systemColor | 18;

inline constexpr bool isSystemColor(TColor color) { return (color & systemColor) == systemColor; }
