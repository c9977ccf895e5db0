#pragma once

#include <stdexcept>
#include <string>

// What is wrong with a disk image, with the image's name in front:
// "disk.img: boot sector: bytes per sector is 0 ...".
class ImageError : public std::runtime_error {
 public:
  ImageError(const std::string& imageName, const std::string& problem)
      : std::runtime_error(imageName + ": " + problem) {}
};
