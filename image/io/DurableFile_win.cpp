#include "image/io/DurableFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"

DurableFile::DurableFile(const std::string& path, Mode mode) : path(path), mode(mode) {
  const int flags = mode == Mode::read ? _O_RDONLY : mode == Mode::update ? _O_RDWR : _O_RDWR | _O_CREAT | _O_EXCL;
  descriptor = ::_wopen(hostPath(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor >= 0) return;
  if (mode != Mode::update) fail("cannot open the file");
  const int error = errno;
  throw ImageError(path, std::string("cannot be opened for writing: ") +
                             (error == EACCES ? "it is read-only or in use (" : "(") + std::strerror(error) + ")");
}

DurableFile::~DurableFile() {
  if (descriptor >= 0) ::_close(descriptor);
}

void DurableFile::fail(const std::string& what) const { throw ImageError(path, what + ": " + std::strerror(errno)); }

std::uint64_t DurableFile::Size() const {
  const long long size = ::_filelengthi64(descriptor);
  if (size < 0) fail("cannot read the file's size");
  return static_cast<std::uint64_t>(size);
}

void DurableFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) {
  if (::_lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0) fail("cannot seek");
  auto* bytes = static_cast<char*>(buffer);
  while (count > 0) {
    const int got = ::_read(descriptor, bytes, static_cast<unsigned>(count < 0x40000000 ? count : 0x40000000));
    if (got == 0) errno = 0;
    if (got <= 0) fail("cannot read " + std::to_string(count) + " bytes at byte " + std::to_string(offset));
    bytes += got;
    count -= static_cast<std::size_t>(got);
  }
}

// Windows keeps another program off a file by its sharing mode, which the open already meets.
std::string DurableFile::useElsewhere(bool) const { return {}; }

void DurableFile::setLength(std::uint64_t size) {
  if (::_chsize_s(descriptor, static_cast<long long>(size)) != 0)
    fail("cannot make the file " + std::to_string(size) + " bytes long");
}

void DurableFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
  if (mode == Mode::update && (offset > Size() || count > Size() - offset)) {
    throw ImageError(path, "a write at byte " + std::to_string(offset) + " would go past the end of the file");
  }
  if (::_lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0) fail("cannot seek");
  const auto* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const int done = ::_write(descriptor, bytes, static_cast<unsigned>(count < 0x40000000 ? count : 0x40000000));
    if (done <= 0) fail("cannot write " + std::to_string(count) + " bytes at byte " + std::to_string(offset));
    bytes += done;
    count -= static_cast<std::size_t>(done);
  }
}

void DurableFile::flushToDisk() {
  if (::_commit(descriptor) != 0) fail("cannot flush the file to the disk");
}

// The volume's serial number and the file's index on it.
ImageIdentity DurableFile::Identity() const {
  BY_HANDLE_FILE_INFORMATION information{};
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
  if (!GetFileInformationByHandle(handle, &information)) fail("cannot read what file it is");
  const std::uint64_t index = std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
  return {.blockDevice = false,
          .device = information.dwVolumeSerialNumber,
          .inode = index,
          .key = "file-" + std::to_string(information.dwVolumeSerialNumber) + "-" + std::to_string(index)};
}

// Sparse files are left to the file system here: no hole is asked about or made.
DurableFile::Extent DurableFile::extentAt(std::uint64_t) { return {.hole = false, .end = noEnd}; }

bool DurableFile::zeroAsHole(std::uint64_t, std::size_t) { return false; }

// Windows locks are binding on every handle, this program's own second one
// (that reads the image) too; the console build takes none.
bool DurableFile::lockForThisProgram(bool) { return true; }

// Windows keeps a rename or removal once the call returns.
void flushFolderOf(const std::string&) {}
