#pragma once

#include <windows.h>

#include <cstddef>

// An open Win32 file handle, closed once: by Close or at the end. Reads and
// writes go in calls whose count a DWORD holds.
class Win32File {
 public:
  explicit Win32File(HANDLE handle) : handle(handle) {}
  ~Win32File() { Close(); }
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  // Writes every byte; returns 0 or the error that stopped it (a write of
  // nothing counts as a full disk), with written the bytes that went.
  DWORD Write(const void* data, std::size_t count, std::size_t& written);
  // Up to count bytes; 0 at the end or on an error.
  std::size_t Read(void* buffer, std::size_t count);
  // The same, with error 0 or the error that stopped it.
  std::size_t Read(void* buffer, std::size_t count, DWORD& error);
  // Sees the bytes written to the disk, then closes: a drive that loses them
  // says so here. Returns 0 or the first error.
  DWORD FlushAndClose();
  // Returns 0 or the error; a later call does nothing.
  DWORD Close();

 private:
  HANDLE handle;
};
