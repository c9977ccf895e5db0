#pragma once

#include <cstdint>
#include <string_view>

// The deepest nesting depth a row may process, the start folder being depth 1:
// "All" 255, "None" 1, "Up to n" n + 1. Only the first character counts (case
// matters) and, for "U", the whole number from the seventh character on. Any
// other text processes the start folder only.
std::int32_t maxDepthOf(std::string_view depthText);
