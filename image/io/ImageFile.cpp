#include "image/io/ImageFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"

ImageFile::ImageFile(const std::string& path) : name(path) {
  std::error_code error;
  if (std::filesystem::is_directory(hostPath(path), error)) throw ImageError(name, "is a folder, not an image file");
  errno = 0;
  stream.open(hostPath(path), std::ios::binary);
  if (!stream) {
    throw ImageError(name, std::string("cannot open the image file: ") +
                               (errno != 0 ? std::strerror(errno) : "the system gives no reason"));
  }
  stream.seekg(0, std::ios::end);
  const std::streamoff end = stream.tellg();
  if (end < 0) throw ImageError(name, "cannot read the image file");
  size = static_cast<std::uint64_t>(end);
}

void ImageFile::read(std::uint64_t offset, void* buffer, std::size_t count) {
  if (offset > size || count > size - offset) {
    throw ImageError(name, "the image ends at byte " + std::to_string(size) + ", before byte " +
                               std::to_string(offset + count) + " that the file system needs");
  }
  stream.seekg(static_cast<std::streamoff>(offset));
  stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  if (!stream) {
    stream.clear();
    throw ImageError(name, "cannot read " + std::to_string(count) + " bytes at byte " + std::to_string(offset));
  }
}
