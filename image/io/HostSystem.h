#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The few calls tarvex-image makes of the machine it runs on, one path type
// for all of them: the bytes as they stand on POSIX; on Windows the UTF-8 of
// the program's text made the wide path of every file call.

// The program's arguments, without its name; on Windows from the wide command line, as UTF-8.
std::vector<std::string> programArguments(int argc, char** argv);

std::filesystem::path hostPath(const std::string& text);

// What lies at a path, not following a link there.
enum class HostEntry { none, file, folder, other };
HostEntry hostEntryAt(const std::filesystem::path& path);

// A file made new for writing: creating it fails when any entry of its name
// exists, a link included, so nothing is written through one.
class NewHostFile {
 public:
  // Null with errorNumber (errno's value) set when it cannot be made; EEXIST
  // when the name is taken.
  static std::unique_ptr<NewHostFile> create(const std::filesystem::path& path, int& errorNumber);
  ~NewHostFile();
  NewHostFile(const NewHostFile&) = delete;
  NewHostFile& operator=(const NewHostFile&) = delete;

  bool write(const char* data, std::size_t size);
  // Sees the bytes to the disk, then closes; false when either fails.
  bool syncAndClose();

 private:
  explicit NewHostFile(int file) : file(file) {}
  int file;
};

// The descriptor calls of this machine that NewHostFile makes.
namespace descriptor {
// A new file for writing, or -1 with errno set; fails when the name is taken.
int createNew(const std::filesystem::path& path);
// Bytes written, 0 or less on a failure.
long writeSome(int file, const char* data, std::size_t size);
bool sync(int file);
bool close(int file);
}  // namespace descriptor

// The path absolute, with every link in it followed; as given when that
// cannot be done (a part of it is missing).
std::string resolvedPath(const std::string& path);

// The folder where this program keeps, for this user, what must outlast a
// run: $XDG_STATE_HOME/tarvex-image, else ~/.local/state/tarvex-image
// (%LOCALAPPDATA%\tarvex-image on Windows). Empty when the environment
// names no such place.
std::string stateFolder();

// While one lives, Ctrl+C, TERM or a lost terminal remove these files at
// once and end the program as the signal would have. One at a time.
class FilesRemovedOnStop {
 public:
  explicit FilesRemovedOnStop(const std::vector<std::string>& paths);
  ~FilesRemovedOnStop();
  FilesRemovedOnStop(const FilesRemovedOnStop&) = delete;
  FilesRemovedOnStop& operator=(const FilesRemovedOnStop&) = delete;
};

// Renames from over to, replacing what is there (not what a link there
// points to), and sees the change to the disk; an error text, empty on success.
std::string replaceHostFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool removeHostFile(const std::filesystem::path& path);

// Standard output takes the bytes of a batch file as they are.
void useStandardOutputForBytes();
