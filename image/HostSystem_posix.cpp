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

std::unique_ptr<NewHostFile> NewHostFile::create(const std::filesystem::path& path, int& errorNumber) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    errorNumber = errno;
    return nullptr;
  }
  errorNumber = 0;
  return std::unique_ptr<NewHostFile>(new NewHostFile(descriptor));
}

NewHostFile::~NewHostFile() {
  if (descriptor >= 0) ::close(descriptor);
}

bool NewHostFile::write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool NewHostFile::syncAndClose() {
  const bool synced = fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  descriptor = -1;
  return synced && closed;
}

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
