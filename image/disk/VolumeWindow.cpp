#include "image/disk/VolumeWindow.h"

#include "image/io/ImageError.h"

VolumeWindow::VolumeWindow(std::shared_ptr<ImageReader> disk, std::uint64_t offset, std::uint64_t size)
    : disk(std::move(disk)), offset(offset), size(size) {}

void VolumeWindow::read(std::uint64_t at, void* buffer, std::size_t count) {
  if (at > size || count > size - at) {
    throw ImageError(Name(), "the volume ends at its byte " + std::to_string(size) + ", before byte " +
                                 std::to_string(at + count) + " that the file system needs");
  }
  disk->read(offset + at, buffer, count);
}
