#pragma once

#include <string>
#include <vector>

#include "basics/ListTexts.h"

#include "image/DiskVolumes.h"
#include "image/undo/UndoPlace.h"

// What check --complete, strip and restore take: BATCH IMAGE START, and the
// options of the commands that change an image.
struct EditOptions {
  std::string batchFile;
  std::string image;
  VolumePlace volume;                    // where in image
  std::string start;                     // "C:\Work"
  bool dryRun = false;                   // check every line, write nothing
  bool list = false;                     // with dryRun: the entries the change would give another name, for scripts
  bool partial = false;                  // restore: carry out the lines that succeed even when others fail
  bool newShortNames = false;            // restore: every short name as Windows 95 makes it, none kept
  std::string depthText = allDepthText;  // strip: the folders a scan with --depth walked
  std::vector<std::string> excludes;     // strip: the folders a scan left out, written like start
  std::string undoFile;                  // --undo-file: where the undo file goes instead
  bool showProgress = false;             // the progress line on standard error, a terminal
  AfterWrite afterEachWrite;             // tests stop the program here
};
