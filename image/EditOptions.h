#pragma once

#include <string>

#include "image/DiskVolumes.h"
#include "image/undo/UndoPlace.h"

// What check --complete, strip and restore take: BATCH IMAGE START, and the
// options of the commands that change an image.
struct EditOptions {
  std::string batchFile;
  std::string image;
  VolumePlace volume;         // where in image
  std::string start;          // "C:\Work"
  bool dryRun = false;        // restore: check every line, write nothing
  std::string undoFile;       // --undo-file: where the undo file goes instead
  AfterWrite afterEachWrite;  // tests stop the program here
};
