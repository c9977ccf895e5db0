#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "image/fat/FatLayout.h"

// An 8.3 name as DOS writes it: 8 bytes of name and 3 of extension, padded
// with blanks, in the OEM code page (437).
using ShortName = std::array<char, dirEntry::nameLength>;

// The name as DOS shows it: "PROJEC~1.TXT", "OLDREP~1".
std::string shortNameText(const ShortName& name);

// A valid 8.3 name written in capitals ("LFN00000", "README.TXT"): the short
// name Windows 95 gives it is itself, and it needs no long-name slots.
bool isOwnShortName(std::string_view name);
// The 8.3 name of a directory entry, its first byte 05 read as E5.
ShortName shortNameOf(const std::uint8_t* entry);
// The 8.3 name of a directory entry as DOS shows it: "PROJEC~1.TXT".
std::string storedShortName(const std::uint8_t* entry);
// The 11 bytes an entry stores for the name: a first byte E5 as 05.
ShortName storedForm(ShortName name);

// The lowest number from first to last that makes prefix~number (with the
// extension) a name no other entry answers to; 0 when every one is taken.
using FreeTailSearch = std::function<int(std::string_view prefix, std::string_view extension, int first, int last)>;

// The short name Windows 95 gives an entry named longName (OEM bytes) in a
// folder where isTaken tells which 8.3 names other entries already answer
// to: the name itself in upper case when it is a valid 8.3 name and free,
// else a basis name with the lowest numeric tail (~1, ~2, ... ~999999) that
// is free, as freeTail finds it. Null when every tail is taken.
std::optional<ShortName> generateShortName(std::string_view longName,
                                           const std::function<bool(const ShortName&)>& isTaken,
                                           const FreeTailSearch& freeTail);
// The same, trying each tail in turn with isTaken.
std::optional<ShortName> generateShortName(std::string_view longName,
                                           const std::function<bool(const ShortName&)>& isTaken);

// Whether Windows 95 could have given an entry named longName (OEM bytes)
// this short name in some folder: the name itself in capitals, or its
// basis with some numeric tail.
bool couldBeShortNameOf(const ShortName& shortName, std::string_view longName);
