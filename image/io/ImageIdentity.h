#pragma once

#include <cstdint>
#include <string>

// Which file or device an image is, whatever name it was opened by: a
// link, a second name of the file or a bind mount give the same identity.
struct ImageIdentity {
  bool blockDevice = false;
  std::uint64_t device = 0;  // a file: the device of its file system; a block device: the device it is
  std::uint64_t inode = 0;   // a file: its number there; 0 for a block device
  // The identity as a file name: "file-2049-1234567", "block-7-0".
  std::string key;

  bool operator==(const ImageIdentity& other) const {
    return blockDevice == other.blockDevice && device == other.device && inode == other.inode;
  }
};
