#pragma once

#include <ostream>
#include <string>

#include "image/EditOptions.h"

struct CheckOptions {
  std::string batchFile;
  std::string image;       // with start, the short-name tree in a disk image
  VolumePlace volume;      // where in image
  std::string start;       // "C:\Work"
  std::string hostFolder;  // or a folder of this machine
};

// check BATCH IMAGE START, check BATCH --dir FOLDER: carries out the batch
// file's lines over the short-name tree and reports every line that would
// fail. Returns 0 when every line would succeed.
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

// check BATCH IMAGE START --complete: whether the batch file, run over the
// tree without its long names, gives back every long name and attribute
// the tree holds now. 0 when it does.
int runCompleteCheck(const EditOptions& options, std::ostream& out, std::ostream& err);
