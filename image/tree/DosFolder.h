#pragma once

#include <optional>
#include <string>

// A folder written as on the DOS machine, "C:\Work": the drive letter the
// disk will have there, and the path inside the image.
struct DosFolder {
  char drive = 'C';
  std::string path;  // "C:\Work\", always ending in "\"

  // Null unless text is a letter, ":" and, if anything follows, a path starting
  // with "\" whose every folder has a name a DOS box can hold.
  static std::optional<DosFolder> parse(const std::string& text);
};
