#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/FindData.h"

// An open find-first/find-next search. Destroying it closes the search.
class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // Fills entry with the next match; false when there is none.
  virtual bool findNext(FindData& entry) = 0;
};

// A file open for writing. Destroying it closes the file, ignoring errors.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Each returns 0 or the platform's error code.
  virtual std::uint32_t write(const char* data, std::size_t size) = 0;
  // Sees the bytes to the disk and closes the file.
  virtual std::uint32_t close() = 0;
};

// A file open for reading. Destroying it closes the file.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to size bytes into data, got of them (0 at the end). Returns 0 or the platform's error code.
  virtual std::uint32_t read(char* data, std::size_t size, std::size_t& got) = 0;
};

// The few file functions the restoration engine uses: the real one sits on
// the Win32 file API, tests use an in-memory one.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Searches for pattern with every attribute allowed. On success returns the
  // search with its first match in entry; otherwise null with error set.
  virtual std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) = 0;
  // Creates a new file for writing; fails when one of that name exists.
  virtual std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error) = 0;
  // Creates a new file for writing in the folder of path, under a name no
  // other file there has and that needs no rename group (8.3, upper case, no
  // "~"); its path goes to temporaryPath.
  virtual std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                            std::uint32_t& error) = 0;
  // Opens a file the engine wrote (a temporary file) to read it again; null
  // with error set when it cannot.
  virtual std::unique_ptr<InputFile> openForReading(const std::string& path, std::uint32_t& error) = 0;
  // Puts the closed file temporaryPath in place of path, replacing it, and
  // sees the change to the disk. Returns 0 or the platform's error code.
  virtual std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path) = 0;
  // Returns 0 or the platform's error code.
  virtual std::uint32_t deleteFile(const std::string& path) = 0;
  // The attributes of an existing entry; false when there is none.
  virtual bool fileAttributes(const std::string& path, std::uint32_t& attributes) = 0;
  // Returns 0 or the platform's error code.
  virtual std::uint32_t setFileAttributes(const std::string& path, std::uint32_t attributes) = 0;
};
