#include "services/launch/SystemFolders_win.h"

#include <windows.h>
#include <shlobj.h>

namespace {

std::string withBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

std::string programFile() {
  char path[MAX_PATH] = {};
  return std::string(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
}

std::string programFolder() {
  const std::string file = programFile();
  return file.substr(0, file.find_last_of('\\') + 1);
}

std::string systemFolder() {
  char path[MAX_PATH] = {};
  return withBackslash(std::string(path, GetSystemDirectoryA(path, MAX_PATH)));
}

std::string windowsFolder() {
  char path[MAX_PATH] = {};
  return withBackslash(std::string(path, GetWindowsDirectoryA(path, MAX_PATH)));
}

std::string wordPadPath() {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path))) path[0] = '\0';
  return withBackslash(path) + "Windows NT\\Accessories\\wordpad.exe";
}
