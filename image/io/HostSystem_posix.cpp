#include "image/io/HostSystem.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

std::vector<std::string> programArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::filesystem::path hostPath(const std::string& text) { return text; }

HostEntry hostEntryAt(const std::filesystem::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? HostEntry::none : HostEntry::other;
  if (S_ISDIR(status.st_mode)) return HostEntry::folder;
  return S_ISREG(status.st_mode) ? HostEntry::file : HostEntry::other;
}

std::string resolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/tarvex-image";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/tarvex-image";
  return {};
}

namespace {

// What the signal handler removes: fixed storage, as a handler may not allocate.
constexpr std::size_t removedMax = 4;
std::array<std::array<char, PATH_MAX>, removedMax> removedOnStop{};
std::size_t removedCount = 0;
constexpr std::array stopSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, stopSignals.size()> previousActions{};
std::array<bool, stopSignals.size()> handled{};

extern "C" void removeAndStop(int signal) {
  for (std::size_t i = 0; i < removedCount; ++i) ::unlink(removedOnStop[i].data());
  // The handler was reset on entry: the signal now ends the program.
  ::raise(signal);
}

}  // namespace

FilesRemovedOnStop::FilesRemovedOnStop(const std::vector<std::string>& paths) {
  removedCount = 0;
  for (const std::string& path : paths) {
    if (removedCount == removedMax || path.size() >= PATH_MAX) continue;
    std::memcpy(removedOnStop[removedCount].data(), path.c_str(), path.size() + 1);
    ++removedCount;
  }
  struct sigaction action {};
  action.sa_handler = removeAndStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < stopSignals.size(); ++i) {
    // A signal ignored (nohup) stays ignored.
    handled[i] = ::sigaction(stopSignals[i], nullptr, &previousActions[i]) == 0 &&
                 previousActions[i].sa_handler != SIG_IGN && ::sigaction(stopSignals[i], &action, nullptr) == 0;
  }
}

FilesRemovedOnStop::~FilesRemovedOnStop() {
  for (std::size_t i = 0; i < stopSignals.size(); ++i) {
    if (handled[i]) ::sigaction(stopSignals[i], &previousActions[i], nullptr);
  }
  removedCount = 0;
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
