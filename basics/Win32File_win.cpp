#include "basics/Win32File_win.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::size_t largestCall = std::numeric_limits<DWORD>::max() / 2;
}  // namespace

DWORD Win32File::Write(const void* data, std::size_t count, std::size_t& written) {
  const auto* bytes = static_cast<const char*>(data);
  written = 0;
  while (written < count) {
    DWORD step = 0;
    if (!WriteFile(handle, bytes + written, static_cast<DWORD>(std::min(count - written, largestCall)), &step,
                   nullptr)) {
      return GetLastError();
    }
    if (step == 0) return ERROR_DISK_FULL;
    written += step;
  }
  return 0;
}

std::size_t Win32File::Read(void* buffer, std::size_t count) {
  DWORD error = 0;
  return Read(buffer, count, error);
}

std::size_t Win32File::Read(void* buffer, std::size_t count, DWORD& error) {
  DWORD got = 0;
  error = 0;
  if (!ReadFile(handle, buffer, static_cast<DWORD>(std::min(count, largestCall)), &got, nullptr)) {
    error = GetLastError();
    return 0;
  }
  return got;
}

DWORD Win32File::FlushAndClose() {
  const DWORD flushError = handle == INVALID_HANDLE_VALUE || FlushFileBuffers(handle) ? 0 : GetLastError();
  const DWORD closeError = Close();
  return flushError != 0 ? flushError : closeError;
}

DWORD Win32File::Close() {
  if (handle == INVALID_HANDLE_VALUE) return 0;
  const BOOL closed = CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
  return closed ? 0 : GetLastError();
}
