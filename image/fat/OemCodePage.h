#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Long names as a DOS box of code page 437 reads them: each UTF-16 character
// to its byte, "?" for one the code page does not have (as the Windows file
// functions give it), which makes exact false.
std::string toOemCodePage(std::u16string_view name, bool& exact);

// The characters a DOS box of code page 437 means by a name's bytes: what
// Windows stores in long-name slots for a name typed there.
std::u16string fromOemCodePage(std::string_view name);

// Windows compares long names without regard to letter case, upper-casing
// each character; in code page 437 that makes a to z and each letter whose
// capital the code page holds too (e acute and E acute, a umlaut and A
// umlaut, sigma, phi, ...) its capital. A letter whose capital the code page
// lacks (a grave, e circumflex, alpha, ...) has no other byte to match: it
// stays, and matches only itself.
inline constexpr std::array<char, 256> oemCapitals = [] {
  // The letters above ASCII whose capital code page 437 holds too: lower, upper.
  constexpr unsigned char pairs[][2] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80},
                                        {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8}};
  std::array<char, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = static_cast<char>(byte);
  for (std::size_t letter = 'a'; letter <= 'z'; ++letter) table[letter] = static_cast<char>(letter - 'a' + 'A');
  for (const auto& pair : pairs) table[pair[0]] = static_cast<char>(pair[1]);
  return table;
}();
inline constexpr char oemUpperCase(char c) { return oemCapitals[static_cast<unsigned char>(c)]; }
// The name so upper-cased: two names are one to Windows when these are equal.
std::string caselessName(std::string_view name);
