#include "mainwindow/listfile/Win32ListFiles_win.h"

#include <windows.h>

#include "basics/Win32File_win.h"

#include "mainwindow/listfile/TemporaryListPath.h"

namespace {

class FileInput final : public InputStream {
 public:
  explicit FileInput(HANDLE handle) : file(handle) {}

  std::size_t Read(void* buffer, std::size_t count) override { return file.Read(buffer, count); }

 private:
  Win32File file;
};

class FileOutput final : public ListOutputFile {
 public:
  explicit FileOutput(HANDLE handle) : file(handle) {}

  std::size_t Write(const void* buffer, std::size_t count) override {
    std::size_t written = 0;
    file.Write(buffer, count, written);
    return written;
  }

  // Flushed first: a drive that loses the bytes says so before the old list goes.
  bool close() override { return file.FlushAndClose() == 0; }

 private:
  Win32File file;
};

// Candidates tried for the temporary file before a save gives up.
constexpr unsigned temporaryAttempts = 256;

}  // namespace

std::unique_ptr<InputStream> Win32ListFiles::openForReading(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<FileInput>(handle);
}

std::unique_ptr<ListOutputFile> Win32ListFiles::createBeside(const std::string& path, std::string& temporaryPath) {
  // The files Windows refuses to create anew over (CREATE_ALWAYS) stay refused,
  // although a move would replace them.
  constexpr DWORD kept =
      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != 0) return nullptr;
  // A name of its own, as short as the folder needs: where the list fits, so does it.
  const unsigned first = GetTickCount() ^ GetCurrentProcessId();
  for (unsigned attempt = 0; attempt < temporaryAttempts; ++attempt) {
    const std::string name = temporaryListPath(path, first + attempt);
    const HANDLE handle =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      temporaryPath = name;
      return std::make_unique<FileOutput>(handle);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}

bool Win32ListFiles::replace(const std::string& temporaryPath, const std::string& path) {
  return replaceFile(temporaryPath, path, replaceWay) == 0;
}

void Win32ListFiles::remove(const std::string& path) { DeleteFileA(path.c_str()); }
