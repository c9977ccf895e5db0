#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// An image file opened read-only for reads at any offset. Never written.
class ImageFile {
 public:
  // Throws ImageError when the file cannot be opened.
  explicit ImageFile(const std::string& path);

  const std::string& Name() const { return name; }
  std::uint64_t Size() const { return size; }
  // Reads size bytes at offset; throws ImageError when they lie past the end.
  void read(std::uint64_t offset, void* buffer, std::size_t count);

 private:
  std::string name;
  std::ifstream stream;
  std::uint64_t size = 0;
};
