#include <windows.h>

#include "engine/Win32FileSystem.h"

namespace {

void copyEntry(const WIN32_FIND_DATAA& found, FindData& entry) {
  entry.dwFileAttributes = found.dwFileAttributes;
  entry.cFileName = found.cFileName;
  entry.cAlternateFileName = found.cAlternateFileName;
}

class Win32FileSearch final : public FileSearch {
 public:
  explicit Win32FileSearch(HANDLE handle) : handle(handle) {}
  ~Win32FileSearch() override { FindClose(handle); }
  Win32FileSearch(const Win32FileSearch&) = delete;
  Win32FileSearch& operator=(const Win32FileSearch&) = delete;

  bool findNext(FindData& entry) override {
    WIN32_FIND_DATAA found;
    if (!FindNextFileA(handle, &found)) return false;
    copyEntry(found, entry);
    return true;
  }

 private:
  HANDLE handle;
};

class Win32OutputFile final : public OutputFile {
 public:
  explicit Win32OutputFile(HANDLE handle) : handle(handle) {}
  ~Win32OutputFile() override { close(); }
  Win32OutputFile(const Win32OutputFile&) = delete;
  Win32OutputFile& operator=(const Win32OutputFile&) = delete;

  std::uint32_t write(const char* data, std::size_t size) override {
    while (size > 0) {
      const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(handle, data, chunk, &written, nullptr)) return GetLastError();
      if (written == 0) return errorDiskFull;
      data += written;
      size -= written;
    }
    return 0;
  }

  std::uint32_t close() override {
    if (handle == INVALID_HANDLE_VALUE) return 0;
    const BOOL closed = CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    return closed ? 0 : GetLastError();
  }

 private:
  HANDLE handle;
};

}  // namespace

std::unique_ptr<FileSearch> Win32FileSystem::findFirst(const std::string& pattern, FindData& entry,
                                                       std::uint32_t& error) {
  WIN32_FIND_DATAA found;
  const HANDLE handle = FindFirstFileA(pattern.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return nullptr;
  }
  error = 0;
  copyEntry(found, entry);
  return std::make_unique<Win32FileSearch>(handle);
}

std::unique_ptr<OutputFile> Win32FileSystem::createFile(const std::string& path,
                                                        std::uint32_t& error) {
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return nullptr;
  }
  error = 0;
  return std::make_unique<Win32OutputFile>(handle);
}

std::uint32_t Win32FileSystem::deleteFile(const std::string& path) {
  return DeleteFileA(path.c_str()) ? 0 : GetLastError();
}

Win32FileSystem& win32FileSystem() {
  static Win32FileSystem fileSystem;
  return fileSystem;
}
