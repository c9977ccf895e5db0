#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A whole number as the command line writes it: blanks before it, an optional
// sign, decimal digits or "$" and hexadecimal digits, nothing after them. A
// decimal number must fit 32 signed bits, a hexadecimal one 32 bits.
std::optional<std::int32_t> wholeNumber(std::string_view text);

// The depth text that "/" followed by text asks for: "All" for 0 or 255 in the
// number's low 8 bits, "None" for 1, "Up to n" for 2 to 254. None when the
// text is not a number.
std::optional<std::string> depthOption(std::string_view text);
