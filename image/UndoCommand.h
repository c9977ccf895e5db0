#pragma once

#include <ostream>
#include <string>

#include "image/undo/UndoPlace.h"

struct UndoOptions {
  std::string image;
  std::string undoFile;  // --undo-file: where the undo file is, when not where it is found
  bool force = false;    // put back sectors that were changed since, on that same disk
  AfterWrite afterEachWrite;
};

// undo IMAGE: puts back the bytes of a change that did not finish, from the
// undo file, once the disk is shown to be the one the change was made on
// and each sector it writes to hold either the bytes of before or those of
// the change (unless forced).
int runUndo(const UndoOptions& options, std::ostream& out, std::ostream& err);
