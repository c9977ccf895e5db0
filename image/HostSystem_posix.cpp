#include "image/HostSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::vector<std::string> programArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::filesystem::path hostPath(const std::string& text) { return text; }

HostEntry hostEntryAt(const std::filesystem::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR ? HostEntry::none : HostEntry::other;
  if (S_ISDIR(status.st_mode)) return HostEntry::folder;
  return S_ISREG(status.st_mode) ? HostEntry::file : HostEntry::other;
}

int descriptor::createNew(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

long descriptor::writeSome(int file, const char* data, std::size_t size) {
  for (;;) {
    const ssize_t written = write(file, data, size);
    if (written >= 0 || errno != EINTR) return written;
  }
}

bool descriptor::sync(int file) { return fsync(file) == 0; }

bool descriptor::close(int file) { return ::close(file) == 0; }

std::string replaceHostFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  // The new name is on the disk once its folder is.
  const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    fsync(descriptor);
    ::close(descriptor);
  }
  return {};
}

bool removeHostFile(const std::filesystem::path& path) { return unlink(path.c_str()) == 0; }

void useStandardOutputForBytes() {}
