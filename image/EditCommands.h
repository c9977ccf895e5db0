#pragma once

#include <ostream>
#include <string>

#include "image/undo/UndoPlace.h"

struct EditOptions {
  std::string batchFile;
  std::string image;
  std::string start;          // "C:\Work"
  bool dryRun = false;        // restore: check every line, write nothing
  std::string undoFile;       // --undo-file: where the undo file goes instead
  AfterWrite afterEachWrite;  // tests stop the program here
};

struct UndoOptions {
  std::string image;
  std::string undoFile;  // --undo-file: where the undo file is, when not where it is found
  bool force = false;    // put back sectors that were changed since, on that same disk
  AfterWrite afterEachWrite;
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

// Puts back the bytes of a change that did not finish, from the undo file,
// once the disk is shown to be the one the change was made on and each
// sector it writes to hold either the bytes of before or those of the
// change (unless forced).
int runUndo(const UndoOptions& options, std::ostream& out, std::ostream& err);
