#include "services/settings/Just1_32_win.h"

#include "services/settings/Just1_32.h"

TPreviousInstance::TPreviousInstance(const std::string& name) {
  HANDLE handle = CreateMutexA(nullptr, TRUE, name.c_str());
  if (handle && GetLastError() == ERROR_ALREADY_EXISTS) {
    previous = true;
    CloseHandle(handle);
  } else {
    mutex = handle;
  }
}

TPreviousInstance::~TPreviousInstance() {
  if (!mutex) return;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

std::string previousInstanceName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return applicationTitle(path);
}
