#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

// The long names a restoration batch file gives back, read as BatchReader
// reads it: the folder it was written for ("C:\Work\", as the file writes
// it) and each name's path below it, caseless ("OLD REPORTS\SUMMARY 1998.DOC").
struct RestoredNames {
  std::string start;
  std::unordered_set<std::string> paths;

  // Of the file at path (a file of this machine); none for a file that is
  // not there, or not one of ours.
  static RestoredNames of(const std::string& path);
  // How many of these names other does not give back, for the same start; 0 for another start.
  std::size_t notIn(const RestoredNames& other) const;
};
