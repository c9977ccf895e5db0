#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The long names a restoration batch file gives back, read as BatchReader
// reads it: the folder it was written for ("C:\Work\", as the file writes
// it) and each name's path below it, caseless ("OLD REPORTS\SUMMARY 1998.DOC").
// The paths are kept as 64-bit hashes, sorted: a scan of a million names
// compares its batch file with the earlier one in a few megabytes.
class RestoredNames {
 public:
  // The names the batch file at path gives back, for the same start
  // (none for another start, or a file that is not one of ours), and the
  // start as that file writes it.
  struct Missing {
    std::size_t names = 0;
    std::string start;
  };

  // Of the file at path (a file of this machine); none for a file that is
  // not there, or not one of ours.
  static RestoredNames of(const std::string& path);

  // Of those, the ones these do not give back.
  Missing missingFrom(const std::string& path) const;

 private:
  std::string start;  // caseless
  std::vector<std::uint64_t> hashes;
};

// The names the batch file at oldPath gives back that the one at newPath
// does not: none at once where there is no file at oldPath, or where the two
// hold the same bytes (a scan again of an image that did not change).
RestoredNames::Missing namesLostBy(const std::string& newPath, const std::string& oldPath);
