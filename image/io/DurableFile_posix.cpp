#include "image/io/DurableFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "image/io/ImageError.h"

namespace {

// The flags of an immutable or append-only file, which refuse writing even to root.
std::string lockedByFlags(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return {};
  int flags = 0;
  const bool known = ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(file);
  if (known && (flags & FS_IMMUTABLE_FL)) return "it is immutable (chattr +i; 'chattr -i' lifts that)";
  if (known && (flags & FS_APPEND_FL)) return "it is append-only (chattr +a; 'chattr -a' lifts that)";
  return {};
}

// Why a file cannot be opened for writing, in words a person acts on.
std::string whyNotWritable(const std::string& path, int error) {
  const std::string system = std::strerror(error);
  switch (error) {
    case EACCES:
      return "it is read-only to this user (" + system + ")";
    case EROFS:
      return "it is on a file system mounted read-only (" + system + ")";
    case EBUSY:
      return "it is busy: mounted, or held by another program for itself (" + system + ")";
    case EPERM:
      if (const std::string flags = lockedByFlags(path); !flags.empty()) return flags;
      break;
    default:
      break;
  }
  return system;
}

}  // namespace

DurableFile::DurableFile(const std::string& path, Mode mode) : path(path), mode(mode) {
  int flags = mode == Mode::read ? O_RDONLY : mode == Mode::update ? O_RDWR : O_RDWR | O_CREAT | O_EXCL;
  // A block device opened so is this program's alone: Linux refuses it while
  // it is mounted or claimed by another program that opened it so.
  struct stat status {};
  if (mode == Mode::update && ::stat(path.c_str(), &status) == 0 && S_ISBLK(status.st_mode)) flags |= O_EXCL;
  descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (descriptor >= 0) return;
  if (mode != Mode::update) fail("cannot open the file");
  const int error = errno;
  throw ImageError(path, "cannot be opened for writing: " + whyNotWritable(path, error));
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

void DurableFile::setLength(std::uint64_t size) {
  if (::ftruncate(descriptor, static_cast<off_t>(size)) != 0)
    fail("cannot make the file " + std::to_string(size) + " bytes long");
}

void DurableFile::flushToDisk() {
  if (::fsync(descriptor) != 0) fail("cannot flush the file to the disk");
}

ImageIdentity DurableFile::Identity() const {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) fail("cannot read what file it is");
  if (S_ISBLK(status.st_mode)) {
    return {.blockDevice = true,
            .device = status.st_rdev,
            .inode = 0,
            .key = "block-" + std::to_string(major(status.st_rdev)) + "-" + std::to_string(minor(status.st_rdev))};
  }
  return {.blockDevice = false,
          .device = status.st_dev,
          .inode = status.st_ino,
          .key = "file-" + std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino)};
}

DurableFile::Extent DurableFile::extentAt(std::uint64_t offset) {
  const off_t data = ::lseek(descriptor, static_cast<off_t>(offset), SEEK_DATA);
  // No data after offset at all is a hole too; a file system that cannot tell has none.
  if (data < 0) return {.hole = errno == ENXIO, .end = noEnd};
  if (static_cast<std::uint64_t>(data) > offset) return {.hole = true, .end = static_cast<std::uint64_t>(data)};
  const off_t hole = ::lseek(descriptor, static_cast<off_t>(offset), SEEK_HOLE);
  return {.hole = false, .end = hole < 0 ? noEnd : static_cast<std::uint64_t>(hole)};
}

bool DurableFile::zeroAsHole(std::uint64_t offset, std::size_t count) {
  constexpr int punch = FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE;
  if (::fallocate(descriptor, punch, static_cast<off_t>(offset), static_cast<off_t>(count)) != 0) return false;
  // The blocks that the bytes only share with others are given back too where those others are all zeros.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || status.st_blksize <= 0) return true;
  const auto block = static_cast<std::uint64_t>(status.st_blksize);
  const std::uint64_t size = Size();
  for (const std::uint64_t start : {offset - offset % block, (offset + count - 1) - (offset + count - 1) % block}) {
    const std::uint64_t length = std::min(block, size - start);
    std::string bytes(length, '\0');
    readAt(start, bytes.data(), bytes.size());
    if (bytes.find_first_not_of('\0') == std::string::npos) {
      ::fallocate(descriptor, punch, static_cast<off_t>(start), static_cast<off_t>(length));
    }
  }
  return true;
}

std::string DurableFile::useElsewhere(bool forChange) const {
  // QEMU's locks are shared locks on single bytes, one for each permission
  // it holds: byte 101 for writing. A writing lock asked for there, or over
  // the whole file for a change, meets them.
  constexpr off_t qemuWriteByte = 101;
  struct flock asked {};
  asked.l_type = F_WRLCK;
  asked.l_whence = SEEK_SET;
  asked.l_start = forChange ? 0 : qemuWriteByte;
  asked.l_len = forChange ? 0 : 1;
  if (::fcntl(descriptor, F_OFD_GETLK, &asked) == 0 && asked.l_type != F_UNLCK) {
    return "another program holds it open with a lock of its own (a running emulator such as QEMU, or qemu-nbd): "
           "stop it first";
  }
  constexpr long fuseMagic = 0x65735546;
  struct statfs system {};
  if (forChange && ::fstatfs(descriptor, &system) == 0 && static_cast<long>(system.f_type) == fuseMagic) {
    return "it is served by a FUSE file system, which may be another program's view of a disk in use: copy it out "
           "and change the copy, or change the disk itself";
  }
  return {};
}

bool DurableFile::lockForThisProgram(bool shared) {
  return ::flock(descriptor, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

void flushFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  // A folder that cannot be flushed (some file systems refuse) still holds the change.
  ::fsync(descriptor);
  ::close(descriptor);
}
