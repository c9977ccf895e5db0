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
