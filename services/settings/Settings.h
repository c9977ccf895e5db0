#pragma once

#include <array>
#include <string>

#include "basics/ListTexts.h"
#include "services/settings/Registry.h"

// The current user's settings key.
inline constexpr const char* settingsKey = "SOFTWARE\\Velkor Software\\Tarvex!";

// What the program keeps between runs besides its window's placement: the
// first row of the restoration list, the debug flag and the file history
// (entry 0 the most recent; an empty text is no entry).
struct TSettings {
  std::string StartPath;
  std::string OutputBatchName = defaultBatchFileText;
  std::string DirDepthStr = allDepthText;
  bool debugMode = false;
  std::array<std::string, 5> fileHistory = {};

  bool operator==(const TSettings&) const = default;
};

// The stored settings. A value that is absent or of another type gives its
// default (the start folder: currentFolder); when the key can be neither
// opened nor created, `current` comes back unchanged.
TSettings loadSettings(TRegistry& registry, const TSettings& current, const std::string& currentFolder);

// Writes all nine values, creating the key if needed; nothing when it can be
// neither opened nor created. Throws ERegistryException ("Failed to set data
// for '...'") at the first value that cannot be written; the rest stay unwritten.
void saveSettings(TRegistry& registry, const TSettings& settings);
