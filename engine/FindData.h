#pragma once

#include <cstdint>
#include <string>

// One entry of a find-first/find-next directory search, as the walk needs it.
struct FindData {
  std::uint32_t dwFileAttributes = 0;
  std::string cFileName;           // the long name
  std::string cAlternateFileName;  // the 8.3 name; empty when the entry has no separate one
  // False when a name holds a character the file functions' code page lacks:
  // the names above are then look-alikes, and "?" may stand in for a letter.
  bool namesExact = true;
  // When the names are not exact and the file system has the real ones: the
  // entry's whole path in UTF-8, for a person to read. Empty otherwise.
  std::string unicodePath;
};

inline constexpr std::uint32_t faReadOnly = 0x01;
inline constexpr std::uint32_t faHidden = 0x02;
inline constexpr std::uint32_t faSysFile = 0x04;
inline constexpr std::uint32_t faVolumeID = 0x08;
inline constexpr std::uint32_t faDirectory = 0x10;

// Platform error codes the engine tells apart.
inline constexpr std::uint32_t errorFileNotFound = 2;
inline constexpr std::uint32_t errorPathNotFound = 3;
inline constexpr std::uint32_t errorAccessDenied = 5;
inline constexpr std::uint32_t errorNoMoreFiles = 18;
inline constexpr std::uint32_t errorFileExists = 80;
inline constexpr std::uint32_t errorDiskFull = 112;
// No platform's code (bit 29 marks codes of applications): the listing of a
// folder that a damaged disk leads to a second time. The file system has
// reported it; the walk leaves it out and goes on.
inline constexpr std::uint32_t errorFolderNotFollowed = 0x20000001;
