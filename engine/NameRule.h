#pragma once

#include <string>
#include <string_view>

// What keeps a "ren" in a DOS box from giving an entry exactly this name, and
// safely: a name is written into a batch file that a command interpreter runs.
enum class NameFault {
  none,
  notAName,            // empty, "." or ".."
  tooLong,             // more than 255 bytes
  forbiddenCharacter,  // a byte below 0x20, or one of " * ? < > | / \ :
  onlyDotsOrBlanks,
  trailingDotOrBlank,  // Windows drops it
  device,              // CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension
};

struct NameCheck {
  NameFault fault = NameFault::none;
  char character = '\0';  // the forbidden one
};

// The one rule both programs apply to every long and short name they would
// write into a rename group or a path.
NameCheck checkName(std::string_view name);

inline bool restorableName(std::string_view name) { return checkName(name).fault == NameFault::none; }

// The longest path Windows takes, without its closing zero: a ren that names
// a longer one fails in a DOS box.
inline constexpr std::size_t longestPath = 259;

// Whether a name of this many characters in folder (its path, ending in
// "\") makes a path a ren can name.
inline bool fitsInPath(std::string_view folder, std::size_t nameLength) {
  return folder.size() + nameLength <= longestPath;
}

// The name for a message: control bytes as ^@ to ^_, so that no name can
// break a line or steer a terminal.
std::string printableName(std::string_view name);
