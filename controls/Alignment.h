#pragma once

#include <cstdint>

// Horizontal placement of a text in its cell.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
