#pragma once

#include <cstdint>

// Horizontal placement of a text in its box.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
