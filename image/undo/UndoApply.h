#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/io/DurableFile.h"
#include "image/undo/UndoFile.h"
#include "image/undo/UndoPlace.h"

// Sectors of one place that hold now neither the bytes they had before the
// change nor those it put there: something else wrote them since.
struct ChangedSince {
  std::string place;
  std::uint64_t sectors = 0;
};

// What an undo file and the image it was found for say of each other.
//
// The disk is the one the change was made on when it is the same file or
// device, of the same size, with the same boot sector. Then each sector the
// change writes must hold the bytes it had before the change or those the
// change put there: undo writes nothing else over. --force puts back the
// sectors all the same, but only where the FAT in use too is as the change
// found it (outside the change's own sectors), the proof that it is that
// disk and not a copy that went its own way.
struct UndoVerdict {
  UndoFileSummary summary;
  // Why the image is not the disk the change was made on; empty when it is.
  std::string otherDisk;
  bool fatChanged = false;
  // By place, in the order of the file; only looked for on the same disk.
  std::vector<ChangedSince> changedSince;

  bool Undoable(bool force) const { return otherDisk.empty() && (changedSince.empty() || (force && !fatChanged)); }
};

// Reads the whole undo file and the sectors of the image it names, and
// writes nothing. Throws ImageError for a damaged undo file (naming it) or
// an image that cannot be read.
UndoVerdict judgeUndoFile(const std::string& undoFile, DurableFile& image);

// What keeps undo off the image, a line each naming it: "disk.img: 12
// sectors of \Work were changed after strip stopped: undo would destroy
// that", and why --force would not help where it would not.
std::vector<std::string> verdictProblems(const UndoVerdict& verdict, const std::string& imagePath,
                                         const std::string& undoFile);

enum class UndoDirection { forward, back };

// Writes into the image the bytes the undo file at place holds (forward:
// the change; back: those it replaced) where the image holds others, so a
// sector nobody wrote is not written again, and sectors that lay in a hole
// of the file are made a hole again; puts the image on the disk, then
// removes the undo file and its note. On an error (ImageError) the undo
// file stays.
UndoFileSummary applyUndoFile(const UndoPlace& place, DurableFile& image, UndoDirection direction,
                              const AfterWrite& afterWrite);
