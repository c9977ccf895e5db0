#pragma once

#include <stdexcept>
#include <string>

// What is wrong with a disk image, with the image's name in front:
// "disk.img: boot sector: bytes per sector is 0 ...".
class ImageError : public std::runtime_error {
 public:
  // failure: the image cannot be read or changed as it must be; notUnderstood:
  // it is not a FAT volume this program takes, which its exit status tells apart.
  enum class Kind { failure, notUnderstood };

  ImageError(const std::string& imageName, const std::string& problem, Kind kind = Kind::failure)
      : std::runtime_error(imageName + ": " + problem), kind(kind) {}

  bool NotUnderstood() const { return kind == Kind::notUnderstood; }

 private:
  Kind kind;
};
