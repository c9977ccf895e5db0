#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "image/io/ImageReader.h"

// A piece of a disk, as the volume it holds: the FAT layer reads the volume
// from its byte 0, and nothing before or after the piece can be read
// through it.
class VolumeWindow final : public ImageReader {
 public:
  VolumeWindow(std::shared_ptr<ImageReader> disk, std::uint64_t offset, std::uint64_t size);

  const std::string& Name() const override { return disk->Name(); }
  std::uint64_t Size() const override { return size; }
  void read(std::uint64_t at, void* buffer, std::size_t count) override;

 private:
  std::shared_ptr<ImageReader> disk;
  std::uint64_t offset;
  std::uint64_t size;
};
