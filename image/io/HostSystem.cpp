#include "image/io/HostSystem.h"

#include <cerrno>

std::unique_ptr<NewHostFile> NewHostFile::create(const std::filesystem::path& path, int& errorNumber) {
  const int file = descriptor::createNew(path);
  errorNumber = file < 0 ? errno : 0;
  return file < 0 ? nullptr : std::unique_ptr<NewHostFile>(new NewHostFile(file));
}

NewHostFile::~NewHostFile() {
  if (file >= 0) descriptor::close(file);
}

bool NewHostFile::write(const char* data, std::size_t size) {
  while (size > 0) {
    const long written = descriptor::writeSome(file, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool NewHostFile::syncAndClose() {
  const bool synced = descriptor::sync(file);
  const bool closed = descriptor::close(file);
  file = -1;
  return synced && closed;
}
