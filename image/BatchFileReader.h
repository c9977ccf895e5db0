#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>

#include "image/BatchScript.h"

// Reads a restoration batch file a line at a time, so that memory does not
// grow with the file: the same lines, and the same refusals, as
// parseBatchScript.
class BatchFileReader {
 public:
  // Throws BatchFormatError for a header that is not ours, and
  // std::runtime_error when the file cannot be read.
  explicit BatchFileReader(const std::string& path);

  // The next body line; false once the footer is reached. Throws
  // BatchFormatError for a line that is not ours.
  bool next(BatchLine& line);
  // Once next has said false: the footer's count and its line number.
  std::int32_t FooterCount() const { return footerCount; }
  int FooterLine() const { return footerLine; }

 private:
  static constexpr std::size_t footerLines = 3;

  // Reads one more line into ahead; false at the end of the file.
  bool readLine();
  void readFooter();

  std::ifstream file;
  std::deque<std::string> ahead;  // lines read but not yet handed out
  int linesRead = 0;
  int linesHandedOut = 0;
  std::int32_t footerCount = 0;
  int footerLine = 0;
};
