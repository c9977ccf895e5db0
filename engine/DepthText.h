#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basics/ListTexts.h"

// Subfolder depth texts ("All", "None", "Up to n") and the levels they stand for.

// The most levels below the start folder that "All" walks.
inline constexpr std::int32_t allLevels = 254;

// The deepest nesting depth a row may process, the start folder being depth 1:
// "All" 255, "None" 1, "Up to n" n + 1. Only the first character counts (case
// matters) and, for "U", the whole number from the seventh character on. Any
// other text processes the start folder only.
std::int32_t maxDepthOf(std::string_view depthText);

// "Up to n".
std::string upToDepthText(std::int32_t levels);

// The texts a depth cell offers: "All", "None", "Up to 1" ... "Up to 20".
const std::vector<std::string>& depthChoices();
