#include "image/io/HostSystem.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

std::string messageOf(DWORD error) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? utf8(text) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

std::vector<std::string> programArguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8(words[i]));
  LocalFree(words);
  return arguments;
}

std::filesystem::path hostPath(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

HostEntry hostEntryAt(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? HostEntry::none : HostEntry::other;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return HostEntry::other;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return HostEntry::folder;
  return attributes & FILE_ATTRIBUTE_DEVICE ? HostEntry::other : HostEntry::file;
}

std::string resolvedPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(hostPath(path), error);
  if (error) return path;
  const std::u8string text = resolved.u8string();
  return std::string(text.begin(), text.end());
}

std::string stateFolder() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  return local && local[0] ? utf8(local) + "\\tarvex-image" : std::string();
}

// A file this program holds open cannot be removed from the thread a
// console signal runs on: the next run removes what a stopped one left.
FilesRemovedOnStop::FilesRemovedOnStop(const std::vector<std::string>&) {}

FilesRemovedOnStop::~FilesRemovedOnStop() = default;

int descriptor::createNew(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

long descriptor::writeSome(int file, const char* data, std::size_t size) {
  return _write(file, data, size > 0x40000000 ? 0x40000000u : static_cast<unsigned>(size));
}

bool descriptor::sync(int file) { return _commit(file) == 0; }

bool descriptor::close(int file) { return _close(file) == 0; }

std::string replaceHostFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // A read-only batch file is replaced, as rename does on POSIX.
  const DWORD attributes = GetFileAttributesW(to.c_str());
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnly) SetFileAttributesW(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD error = GetLastError();
  if (readOnly) SetFileAttributesW(to.c_str(), attributes);
  return messageOf(error);
}

bool removeHostFile(const std::filesystem::path& path) { return DeleteFileW(path.c_str()) != 0; }

void useStandardOutputForBytes() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}
