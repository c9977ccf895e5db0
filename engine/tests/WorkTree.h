#pragma once

#include <cstdint>

#include "tests/support/MemoryFileSystem.h"

// The worked example's tree under C:\Work, in its listing order: LFNRENEW.BAT,
// a hidden Project notes.txt, Readme.txt, the folders Old reports (holding a
// hidden system Summary 1998.doc) and TEMP (holding Scratch file.tmp).
inline void buildWorkTree(MemoryFileSystem& fs) {
  constexpr std::uint32_t hidden = 0x02;
  constexpr std::uint32_t system = 0x04;
  constexpr std::uint32_t archive = 0x20;
  fs.folder("C:\\Work")
      .dots()
      .file("LFNRENEW.BAT")
      .file("Project notes.txt", "PROJEC~1.TXT", archive | hidden)
      .file("Readme.txt", "README.TXT")
      .folder("Old reports", "OLDREP~1")
      .folder("TEMP");
  fs.folder("C:\\Work\\Old reports").dots().file("Summary 1998.doc", "SUMMAR~1.DOC", hidden | system);
  fs.folder("C:\\Work\\TEMP").dots().file("Scratch file.tmp", "SCRATC~1.TMP");
}
