#pragma once

#include <ostream>
#include <string>

#include "image/UndoFile.h"

struct EditOptions {
  std::string batchFile;
  std::string image;
  std::string start;    // "C:\Work"
  bool dryRun = false;  // restore: check every line, write nothing
  AfterWrite afterEachWrite;  // tests stop the program here
};

// check BATCH IMAGE START --complete: whether the batch file, run over the
// tree without its long names, gives back every long name and attribute
// the tree holds now. 0 when it does.
int runCompleteCheck(const EditOptions& options, std::ostream& out, std::ostream& err);

// Removes the long names of the tree from START, once the batch file is
// shown to give every one back.
int runStrip(const EditOptions& options, std::ostream& out, std::ostream& err);

// Carries out the batch file inside the image, once every line is shown to
// succeed.
int runRestore(const EditOptions& options, std::ostream& out, std::ostream& err);

// Puts back the bytes of a change that did not finish, from the undo file.
int runUndo(const std::string& image, const AfterWrite& afterEachWrite, std::ostream& out, std::ostream& err);
