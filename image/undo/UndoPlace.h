#pragma once

#include <functional>
#include <optional>
#include <string>

#include "image/io/ImageIdentity.h"

// Called after each write to a file; tests stop the program there.
using AfterWrite = std::function<void()>;

// Where the undo file of a change of an image lies, and the note in this
// user's state folder that finds it from every name of the image.
//
// A file's undo file lies beside the file its links lead to
// ("/data/disk.img.tarvex-undo"); a block device's lies in the state folder,
// named by the device ("block-8-16.tarvex-undo"): nothing may be made in
// /dev, and it must outlast a restart. --undo-file chooses another place.
// The note, named by the image's identity ("file-2049-1234.undo-location"),
// holds the undo file's path: a command on the image by another name (a
// second link to it, a bind mount) finds the change there.
struct UndoPlace {
  std::string undoFile;  // empty for a block device when there is no state folder
  std::string note;      // empty when there is no state folder

  std::string PartialFile() const { return undoFile + ".partial"; }
  std::string NewNote() const { return note + ".new"; }
};

// Where a change of the image at imagePath, which is identity, keeps its
// undo file: at chosen when one is given (--undo-file).
UndoPlace undoPlaceOf(const std::string& imagePath, const ImageIdentity& identity, const std::string& chosen);

// The place of a change of that image that did not finish, with the undo
// file the place names or else the one its note names; none when neither
// is there.
std::optional<UndoPlace> findUnfinishedChange(const UndoPlace& place);

// Removes what a stopped planning step left: its unfinished undo file and
// a note naming an undo file that is not there. Only for a holder of the
// image's lock: no running step's files go.
void removeLeftovers(const UndoPlace& place);

// The note of a change, on the disk before its undo file is made; removed
// again when the change is given up before the undo file is complete.
// Throws ImageError when it cannot be written.
class UndoNote {
 public:
  UndoNote(const UndoPlace& place, const AfterWrite& afterWrite);
  ~UndoNote();
  UndoNote(const UndoNote&) = delete;
  UndoNote& operator=(const UndoNote&) = delete;

  // The undo file is complete: the note stays until the change is.
  void keep() { kept = true; }

 private:
  UndoPlace place;
  bool kept = false;
};

// Removes the note once the undo file is gone.
void removeNote(const UndoPlace& place);
