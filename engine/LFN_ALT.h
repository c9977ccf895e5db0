#pragma once

#include <string>
#include <string_view>

#include "engine/FileSystem.h"

// Finding the long form of a path that may be written with 8.3 names,
// one component at a time.

// The long name of the path's last component; the text after its last "\"
// when nothing is found (also for a drive root). path holds at least one "\".
std::string longNameOf(FileSystem& fileSystem, const std::string& path);

// True when text holds "*" or "?".
bool hasWildcards(std::string_view text);

// The whole path with every component in its long form. Components that do not
// exist, and every component of a path holding a wildcard up to it, stay as written.
std::string longPathOf(FileSystem& fileSystem, const std::string& path);
