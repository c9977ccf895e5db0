#pragma once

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
char oemUpperCase(char c);
// The name so upper-cased: two names are one to Windows when these are equal.
std::string caselessName(std::string_view name);
