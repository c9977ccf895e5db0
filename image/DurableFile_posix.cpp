#include "image/DurableFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "image/ImageError.h"

DurableFile::DurableFile(const std::string& path, Mode mode) : path(path), mode(mode) {
  const int flags = mode == Mode::read ? O_RDONLY : mode == Mode::update ? O_RDWR : O_RDWR | O_CREAT | O_EXCL;
  descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (descriptor < 0) fail("cannot open the file");
}

DurableFile::~DurableFile() {
  if (descriptor >= 0) ::close(descriptor);
}

void DurableFile::fail(const std::string& what) const { throw ImageError(path, what + ": " + std::strerror(errno)); }

// The end found by seeking, which a block device has too (its size in the file's status is 0).
std::uint64_t DurableFile::Size() const {
  const off_t end = ::lseek(descriptor, 0, SEEK_END);
  if (end < 0) fail("cannot read the file's size");
  return static_cast<std::uint64_t>(end);
}

void DurableFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t got = ::pread(descriptor, bytes, count, static_cast<off_t>(offset));
    if (got == 0) errno = 0;
    if (got <= 0) fail("cannot read " + std::to_string(count) + " bytes at byte " + std::to_string(offset));
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
}

void DurableFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
  if (mode == Mode::update && (offset > Size() || count > Size() - offset)) {
    throw ImageError(path, "a write at byte " + std::to_string(offset) + " would go past the end of the file");
  }
  const auto* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t done = ::pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
    if (done <= 0) fail("cannot write " + std::to_string(count) + " bytes at byte " + std::to_string(offset));
    bytes += done;
    offset += static_cast<std::uint64_t>(done);
    count -= static_cast<std::size_t>(done);
  }
}

void DurableFile::flushToDisk() {
  if (::fsync(descriptor) != 0) fail("cannot flush the file to the disk");
}

bool DurableFile::lockForThisProgram() { return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0; }

void flushFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  // A folder that cannot be flushed (some file systems refuse) still holds the change.
  ::fsync(descriptor);
  ::close(descriptor);
}
