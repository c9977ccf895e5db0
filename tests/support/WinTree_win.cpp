#include <windows.h>

#include "tests/support/WinTree.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace wintree {
namespace {

constexpr std::uint32_t keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + " failed: error " + std::to_string(GetLastError()));
}

// Calls visit for each entry of folder other than "." and "..".
void forEachEntry(const std::string& folder, const std::function<void(const WIN32_FIND_DATAA&)>& visit) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") visit(found);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void listInto(const std::string& root, const std::string& relative, std::vector<Entry>& entries) {
  forEachEntry(root + relative, [&](const WIN32_FIND_DATAA& found) {
    const std::string path = relative + found.cFileName;
    entries.push_back({path, found.dwFileAttributes & keptAttributes});
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) listInto(root, path + "\\", entries);
  });
}

}  // namespace

std::string makeScratchFolder(const std::string& purpose) {
  char temp[MAX_PATH];
  check(GetTempPathA(MAX_PATH, temp) != 0, "GetTempPath");
  const std::string folder = std::string(temp) + "tarvex-" + purpose + "-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + "\\";
  removeTree(folder);
  makeFolder(folder);
  return folder;
}

void removeTree(const std::string& folder) {
  forEachEntry(folder, [&](const WIN32_FIND_DATAA& found) {
    const std::string path = folder + found.cFileName;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      removeTree(path + "\\");
    } else {
      DeleteFileA(path.c_str());
    }
  });
  RemoveDirectoryA(folder.c_str());
}

void makeFolder(const std::string& path, std::uint32_t attributes) {
  check(CreateDirectoryA(path.c_str(), nullptr), "CreateDirectory " + path);
  if (attributes) check(SetFileAttributesA(path.c_str(), attributes), "SetFileAttributes " + path);
}

void makeFile(const std::string& path, const std::string& content, std::uint32_t attributes) {
  {
    std::ofstream out(path, std::ios::binary);
    out << content;
    check(static_cast<bool>(out), "writing " + path);
  }
  if (attributes) check(SetFileAttributesA(path.c_str(), attributes), "SetFileAttributes " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<Entry> listTree(const std::string& folder) {
  std::vector<Entry> entries;
  listInto(folder, "", entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

void copyWithShortNames(const std::string& from, const std::string& to) {
  forEachEntry(from, [&](const WIN32_FIND_DATAA& found) {
    const std::string source = from + found.cFileName;
    const std::string target =
        to + (found.cAlternateFileName[0] ? found.cAlternateFileName : found.cFileName);
    const std::uint32_t attributes = found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      makeFolder(target);
      copyWithShortNames(source + "\\", target + "\\");
      if (attributes) check(SetFileAttributesA(target.c_str(), attributes), "SetFileAttributes " + target);
    } else {
      makeFile(target, readFile(source), attributes);
    }
  });
}

unsigned long runCommand(const std::string& commandLine, const std::string& folder,
                         const std::string& outputFile) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                   OPEN_EXISTING, 0, nullptr);
  const HANDLE output = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                    CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, folder.c_str(), &startup, &process);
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
