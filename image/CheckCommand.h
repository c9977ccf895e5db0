#pragma once

#include <ostream>
#include <string>

struct CheckOptions {
  std::string batchFile;
  std::string image;       // with start, the short-name tree in a disk image
  std::string start;       // "C:\Work"
  std::string hostFolder;  // or a folder of this machine
};

// Simulates the batch file over the short-name tree and reports every line
// that would fail. Returns 0 when every line would succeed.
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
