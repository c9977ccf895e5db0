#include "services/launch/SystemFolders_win.h"

#include <windows.h>
#include <shlobj.h>

#include <initializer_list>

#include "basics/SystemFunction_win.h"

namespace {

std::string withBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The first of paths that names a file, else the first, so that a failed
// launch names the usual place.
std::string firstPresent(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
  }
  return *paths.begin();
}

// The Program Files folder as the setup of Windows 95 and NT 4 recorded it.
std::string registeredProgramFiles() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return {};
  }
  char path[MAX_PATH] = {};
  DWORD size = sizeof path - 1;
  DWORD type = 0;
  const LONG read = RegQueryValueExA(key, "ProgramFilesDir", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS && type == REG_SZ ? std::string(path) : std::string();
}

// SHGetFolderPathA is there from Windows ME and 2000 on.
std::string programFilesFolder() {
  using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
  if (const auto getFolderPath = systemFunction<GetFolderPath>("shell32.dll", "SHGetFolderPathA")) {
    char path[MAX_PATH] = {};
    if (SUCCEEDED(getFolderPath(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path))) {
      return withBackslash(path);
    }
  }
  return withBackslash(registeredProgramFiles());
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

std::string notepadPath() {
  // NT keeps it in its system folder, Windows 95, 98 and ME in the Windows folder.
  return firstPresent({systemFolder() + "notepad.exe", windowsFolder() + "notepad.exe"});
}

std::string wordPadPath() {
  // NT's place, then that of Windows 95, 98 and ME.
  const std::string programFiles = programFilesFolder();
  return firstPresent(
      {programFiles + "Windows NT\\Accessories\\wordpad.exe", programFiles + "Accessories\\WORDPAD.EXE"});
}
