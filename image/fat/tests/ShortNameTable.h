#pragma once

#include <string>
#include <vector>

// A long name given in a folder, in its turn, and the short name Windows 95
// gives it there (names in code page 437).
struct ShortNameRow {
  std::string longName;
  std::string shortName;
  // mtools, which also makes Windows-style "~1" names, gives the same short
  // name, shown the same way. Where it does not, the row says why.
  bool mtoolsAgrees = true;
};

// Names given one after the other in an empty folder.
const std::vector<ShortNameRow>& windows95ShortNames();
