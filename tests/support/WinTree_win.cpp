#include <windows.h>

#include "tests/support/WinTree.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace wintree {
namespace {

constexpr std::uint32_t keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + " failed: error " + std::to_string(GetLastError()));
}

std::wstring wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

std::string utf8(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
  return result;
}

struct Found {
  std::string name;
  std::string shortName;
  std::uint32_t attributes;
};

// Calls visit for each entry of folder other than "." and "..".
void forEachEntry(const std::string& folder, const std::function<void(const Found&)>& visit) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(wide(folder + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = utf8(found.cFileName);
    if (name != "." && name != "..") visit({name, utf8(found.cAlternateFileName), found.dwFileAttributes});
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

void listInto(const std::string& root, const std::string& relative, std::vector<Entry>& entries) {
  forEachEntry(root + relative, [&](const Found& found) {
    const std::string path = relative + found.name;
    entries.push_back({path, found.attributes & keptAttributes});
    if (found.attributes & FILE_ATTRIBUTE_DIRECTORY) listInto(root, path + "\\", entries);
  });
}

void setAttributes(const std::string& path, std::uint32_t attributes) {
  check(SetFileAttributesW(wide(path).c_str(), attributes), "SetFileAttributes " + path);
}

}  // namespace

std::string makeScratchFolder(const std::string& purpose) {
  wchar_t temp[MAX_PATH];
  check(GetTempPathW(MAX_PATH, temp) != 0, "GetTempPath");
  const std::string folder = utf8(temp) + "tarvex-" + purpose + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount()) + "\\";
  removeTree(folder);
  makeFolder(folder);
  return folder;
}

void removeTree(const std::string& folder) {
  forEachEntry(folder, [&](const Found& found) {
    const std::string path = folder + found.name;
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (found.attributes & FILE_ATTRIBUTE_DIRECTORY) {
      removeTree(path + "\\");
    } else {
      DeleteFileW(wide(path).c_str());
    }
  });
  RemoveDirectoryW(wide(folder).c_str());
}

void makeFolder(const std::string& path, std::uint32_t attributes) {
  check(CreateDirectoryW(wide(path).c_str(), nullptr), "CreateDirectory " + path);
  if (attributes) setAttributes(path, attributes);
}

void makeFile(const std::string& path, const std::string& content, std::uint32_t attributes) {
  const HANDLE file =
      CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  check(file != INVALID_HANDLE_VALUE, "creating " + path);
  DWORD written = 0;
  const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  check(ok && written == content.size(), "writing " + path);
  if (attributes) setAttributes(path, attributes);
}

std::string readFile(const std::string& path) {
  const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string content;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) content.append(chunk, read);
  CloseHandle(file);
  return content;
}

std::string shortName(const std::string& folder, const std::string& name) {
  std::string result = name;
  forEachEntry(folder, [&](const Found& found) {
    if (found.name == name && !found.shortName.empty()) result = found.shortName;
  });
  return result;
}

std::vector<Entry> listTree(const std::string& folder) {
  std::vector<Entry> entries;
  listInto(folder, "", entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

void copyWithShortNames(const std::string& from, const std::string& to) {
  forEachEntry(from, [&](const Found& found) {
    // By its short name: a long one may hold what no path can.
    const std::string shortName = found.shortName.empty() ? found.name : found.shortName;
    const std::string source = from + shortName;
    const std::string target = to + shortName;
    const std::uint32_t attributes = found.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (found.attributes & FILE_ATTRIBUTE_DIRECTORY) {
      makeFolder(target);
      copyWithShortNames(source + "\\", target + "\\");
      if (attributes) setAttributes(target, attributes);
    } else {
      makeFile(target, readFile(source), attributes);
    }
  });
}

unsigned long runCommand(const std::string& commandLine, const std::string& folder, const std::string& outputFile) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE input =
      CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);
  const HANDLE output =
      CreateFileW(wide(outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  std::wstring line = wide(commandLine);
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      wide(folder).c_str(), &startup, &process);
  CloseHandle(input);
  CloseHandle(output);
  check(started, "CreateProcess " + commandLine);
  WaitForSingleObject(process.hProcess, 120000);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

}  // namespace wintree
