#pragma once

#include <string>
#include <string_view>

// Upper-cases text in the Windows ANSI code page, as the platform does.
std::string ansiUpperCase(std::string_view text);
