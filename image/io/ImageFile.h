#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "image/io/ImageReader.h"

// An image file opened read-only for reads at any offset. Never written.
class ImageFile final : public ImageReader {
 public:
  // Throws ImageError when the file cannot be opened.
  explicit ImageFile(const std::string& path);

  const std::string& Name() const override { return name; }
  std::uint64_t Size() const override { return size; }
  void read(std::uint64_t offset, void* buffer, std::size_t count) override;

 private:
  std::string name;
  std::ifstream stream;
  std::uint64_t size = 0;
};
