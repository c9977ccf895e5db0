#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of a disk image, read at any offset. The FAT layer reads its
// volume through this alone, never by a path, so whatever holds the volume
// (a file, a device, a partition of either) can stand behind it.
class ImageReader {
 public:
  virtual ~ImageReader() = default;

  // The image as messages name it.
  virtual const std::string& Name() const = 0;
  virtual std::uint64_t Size() const = 0;
  // Reads count bytes at offset; throws ImageError when they lie past the
  // end or cannot be read.
  virtual void read(std::uint64_t offset, void* buffer, std::size_t count) = 0;
};
