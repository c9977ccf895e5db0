#pragma once

#include <memory>
#include <string>

#include "image/DurableFile.h"

// What keeps a command off an image. Every command refuses an image with an
// undo file beside it, but undo, which is there for it. A command that
// writes refuses an image that Linux has mounted or another run holds, and
// holds it itself while the guard lives.
class ImageGuard {
 public:
  enum class Use { read, write, undo };

  ImageGuard(const std::string& imagePath, Use use);

  // Empty when the command may go on; else why not, naming the image.
  const std::string& Refusal() const { return refusal; }

 private:
  std::unique_ptr<DurableFile> hold;
  std::string refusal;
};
