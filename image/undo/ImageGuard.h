#pragma once

#include <memory>
#include <string>

#include "image/io/DurableFile.h"
#include "image/undo/UndoPlace.h"

// What keeps a command off an image, and holds it for the command. A
// command that writes (and undo) opens the image for writing first, so a
// read-only, immutable or busy image is refused before anything is planned,
// refuses an image that Linux has mounted, and holds it against every
// other run; a command that reads holds it against a run that writes. Then,
// holding it, the guard looks for a change that did not finish, by every
// name of the image: every command but undo refuses the image while there
// is one, saying whether undo can put it back, and removes what a stopped
// planning step left when there is none.
class ImageGuard {
 public:
  enum class Use { read, write, undo };

  // chosenUndoFile: the undo file's place when the command line gives one.
  ImageGuard(const std::string& imagePath, Use use, const std::string& chosenUndoFile = {});

  // Empty when the command may go on; else why not, naming the image, a line each.
  const std::string& Refusal() const { return refusal; }
  // The image, as the guard opened it: for writing but for a read. Null
  // only for a read of an image that cannot be opened (its command says why).
  DurableFile* Image() { return image.get(); }
  // Where the undo file of the unfinished change is, or where a new change puts one.
  const UndoPlace& Undo() const { return undo; }
  bool Unfinished() const { return unfinished; }

 private:
  void refuseForUnfinished(const std::string& imagePath);

  std::unique_ptr<DurableFile> image;
  UndoPlace undo;
  bool unfinished = false;
  std::string refusal;
};
