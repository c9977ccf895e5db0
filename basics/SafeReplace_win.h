#pragma once

#include <windows.h>

#include <string>

// How a finished file takes the place of an earlier one.
enum class ReplaceWay {
  // MoveFileEx, which replaces in one step; where the system answers that it
  // has no such call (Windows 95, 98 and ME), the way below, from then on.
  asTheSystemAnswers,
  // Renames only, which every Windows has: the earlier file is renamed
  // aside, the new one takes its name, then the earlier one is deleted; a
  // failure on the way renames the earlier file back.
  renamesOnly,
};

// Puts the closed file replacement in the place of target (which need not
// exist), in target's folder. A reader that holds the earlier file for a
// moment (a virus scanner, a viewer) is waited for, two seconds at most.
// Returns 0, or the error that stopped it, and then target is as it was.
DWORD replaceFile(const std::string& replacement, const std::string& target, ReplaceWay way);
