#include <windows.h>

#include "engine/Win32FileSystem.h"

#include "basics/Win32File_win.h"

#include <atomic>
#include <cwchar>
#include <string>

namespace {

// The code page the ANSI file functions use now: OEM while a run goes.
UINT fileApiCodePage() { return AreFileApisANSI() ? CP_ACP : CP_OEMCP; }

std::wstring widen(const std::string& text, UINT codePage) {
  const int size = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Puts into text the name as the ANSI file functions would give it; exact
// tells whether it comes back unchanged, with no "?" and no best-fit
// look-alike in it. Fixed buffers: a walk converts two names per entry.
void narrowInto(std::string& text, const wchar_t* name, UINT codePage, bool& exact) {
  // A found name holds at most MAX_PATH wide characters, each at most 4 bytes in any code page.
  constexpr int longest = 4 * MAX_PATH;
  const int length = static_cast<int>(std::wcslen(name));
  // UTF-8 holds every name and refuses the flag, as NT 4 does (its look-alikes
  // are found all the same: they do not come back as the name).
  const UINT actual = codePage == CP_OEMCP ? GetOEMCP() : GetACP();
  const DWORD flags = actual == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  char narrowed[longest];
  int size = WideCharToMultiByte(codePage, flags, name, length, narrowed, longest, nullptr, nullptr);
  if (size == 0 && flags != 0 && GetLastError() == ERROR_INVALID_FLAGS) {
    size = WideCharToMultiByte(codePage, 0, name, length, narrowed, longest, nullptr, nullptr);
  }
  text.assign(narrowed, static_cast<std::size_t>(size));
  wchar_t back[longest];
  const int backLength = MultiByteToWideChar(codePage, 0, narrowed, size, back, longest);
  exact = exact && backLength == length && std::wmemcmp(back, name, static_cast<std::size_t>(length)) == 0;
}

std::string utf8(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

BOOL findNextFile(HANDLE handle, WIN32_FIND_DATAW& found) { return FindNextFileW(handle, &found); }
BOOL findNextFile(HANDLE handle, WIN32_FIND_DATAA& found) { return FindNextFileA(handle, &found); }

// The rest of a search that FindFirstFileA or W began, each entry as copy
// takes it from the system's data (Found).
template <typename Found, typename Copy>
class SystemFileSearch final : public FileSearch {
 public:
  SystemFileSearch(HANDLE handle, Copy copy) : handle(handle), copy(std::move(copy)) {}
  ~SystemFileSearch() override { FindClose(handle); }
  SystemFileSearch(const SystemFileSearch&) = delete;
  SystemFileSearch& operator=(const SystemFileSearch&) = delete;

  bool findNext(FindData& entry) override {
    Found found;
    if (!findNextFile(handle, found)) return false;
    copy(found, entry);
    return true;
  }

 private:
  HANDLE handle;
  Copy copy;
};

template <typename Found, typename Copy>
std::unique_ptr<FileSearch> searchFrom(HANDLE handle, Copy copy) {
  return std::make_unique<SystemFileSearch<Found, Copy>>(handle, std::move(copy));
}

// folder is the wide path of the searched folder, with its "\".
void copyEntry(const WIN32_FIND_DATAW& found, FindData& entry, const std::wstring& folder) {
  const UINT codePage = fileApiCodePage();
  entry.dwFileAttributes = found.dwFileAttributes;
  entry.namesExact = true;
  narrowInto(entry.cFileName, found.cFileName, codePage, entry.namesExact);
  narrowInto(entry.cAlternateFileName, found.cAlternateFileName, codePage, entry.namesExact);
  entry.unicodePath.clear();
  if (!entry.namesExact) entry.unicodePath = utf8(folder + found.cFileName);
}

// Windows 95, 98 and ME have only the names of the code page: one it cannot
// hold comes with a "?" in it, which no name that a batch file can give back holds.
void copyEntry(const WIN32_FIND_DATAA& found, FindData& entry) {
  entry.dwFileAttributes = found.dwFileAttributes;
  entry.cFileName = found.cFileName;
  entry.cAlternateFileName = found.cAlternateFileName;
  entry.namesExact =
      entry.cFileName.find('?') == std::string::npos && entry.cAlternateFileName.find('?') == std::string::npos;
  entry.unicodePath.clear();
}

// Set once FindFirstFileW has answered that this system does not have it.
std::atomic<bool> wideSearchMissing = false;

std::unique_ptr<FileSearch> codePageSearch(const std::string& pattern, FindData& entry, std::uint32_t& error) {
  WIN32_FIND_DATAA found;
  const HANDLE handle = FindFirstFileA(pattern.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return nullptr;
  }
  error = 0;
  copyEntry(found, entry);
  return searchFrom<WIN32_FIND_DATAA>(
      handle, [](const WIN32_FIND_DATAA& next, FindData& nextEntry) { copyEntry(next, nextEntry); });
}

class Win32OutputFile final : public OutputFile {
 public:
  explicit Win32OutputFile(HANDLE handle) : file(handle) {}

  std::uint32_t write(const char* data, std::size_t size) override {
    std::size_t written = 0;
    return file.Write(data, size, written);
  }

  std::uint32_t close() override { return file.FlushAndClose(); }

 private:
  Win32File file;
};

class Win32InputFile final : public InputFile {
 public:
  explicit Win32InputFile(HANDLE handle) : file(handle) {}

  std::uint32_t read(char* data, std::size_t size, std::size_t& got) override {
    DWORD error = 0;
    got = file.Read(data, size, error);
    return error;
  }

 private:
  Win32File file;
};

// The folder part of path, with its separator: "C:\Work\" of "C:\Work\x.bat",
// "C:" of "C:x.bat", nothing for a bare name.
std::string folderPartOf(const std::string& path) {
  const std::size_t end = path.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::unique_ptr<OutputFile> created(HANDLE handle, std::uint32_t& error) {
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return nullptr;
  }
  error = 0;
  return std::make_unique<Win32OutputFile>(handle);
}

}  // namespace

std::unique_ptr<FileSearch> Win32FileSystem::findFirst(const std::string& pattern, FindData& entry,
                                                       std::uint32_t& error) {
  if (wideSearchMissing.load()) return codePageSearch(pattern, entry, error);
  WIN32_FIND_DATAW found;
  const std::wstring widePattern = widen(pattern, fileApiCodePage());
  const HANDLE handle = FindFirstFileW(widePattern.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    if (error != ERROR_CALL_NOT_IMPLEMENTED) return nullptr;
    wideSearchMissing.store(true);
    return codePageSearch(pattern, entry, error);
  }
  error = 0;
  std::wstring folder = widePattern.substr(0, widePattern.find_last_of(L"\\/:") + 1);
  copyEntry(found, entry, folder);
  // By wide names, so that a name the code page cannot hold is known as such.
  return searchFrom<WIN32_FIND_DATAW>(handle,
                                      [folder = std::move(folder)](const WIN32_FIND_DATAW& next, FindData& nextEntry) {
                                        copyEntry(next, nextEntry, folder);
                                      });
}

std::unique_ptr<OutputFile> Win32FileSystem::createNewFile(const std::string& path, std::uint32_t& error) {
  return created(
      CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
      error);
}

std::unique_ptr<OutputFile> Win32FileSystem::createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                                   std::uint32_t& error) {
  // "TVX" and five hex digits, ".TMP": runs in one folder at once take different numbers.
  constexpr DWORD numbers = 0x100000;
  const std::string folder = folderPartOf(path);
  const DWORD first = (GetTickCount() ^ GetCurrentProcessId() << 8 ^ GetCurrentThreadId() << 12) % numbers;
  for (DWORD attempt = 0; attempt < numbers; ++attempt) {
    char name[16];
    wsprintfA(name, "TVX%05lX.TMP", static_cast<unsigned long>((first + attempt) % numbers));
    const std::string candidate = folder + name;
    const HANDLE handle = CreateFileA(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE &&
        (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)) {
      continue;
    }
    std::unique_ptr<OutputFile> file = created(handle, error);
    if (file) temporaryPath = candidate;
    return file;
  }
  error = ERROR_FILE_EXISTS;
  return nullptr;
}

std::unique_ptr<InputFile> Win32FileSystem::openForReading(const std::string& path, std::uint32_t& error) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return nullptr;
  }
  error = 0;
  return std::make_unique<Win32InputFile>(handle);
}

std::uint32_t Win32FileSystem::replaceFile(const std::string& temporaryPath, const std::string& path) {
  return ::replaceFile(temporaryPath, path, replaceWay);
}

std::uint32_t Win32FileSystem::deleteFile(const std::string& path) {
  return DeleteFileA(path.c_str()) ? 0 : GetLastError();
}

bool Win32FileSystem::fileAttributes(const std::string& path, std::uint32_t& attributes) {
  const DWORD found = GetFileAttributesA(path.c_str());
  if (found == INVALID_FILE_ATTRIBUTES) return false;
  attributes = found;
  return true;
}

std::uint32_t Win32FileSystem::setFileAttributes(const std::string& path, std::uint32_t attributes) {
  return SetFileAttributesA(path.c_str(), attributes) ? 0 : GetLastError();
}

Win32FileSystem& win32FileSystem() {
  static Win32FileSystem fileSystem;
  return fileSystem;
}
