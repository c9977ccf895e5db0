#pragma once

#include <cstdint>
#include <string>

#include "engine/FindData.h"

// count copies of c; empty for 0.
std::string repeatChar(std::uint8_t count, char c);

// Makes path end in "\"; an empty path becomes "\". Looks at the last byte only.
void addBackslash(std::string& path);

// The entry's 8.3 name when it has one, else its long name (a name held by entry).
const std::string& shortNameOf(const FindData& entry);

// Decimal with "," before every group of three digits, whatever the locale.
std::string formatThousands(std::int64_t value);
