#pragma once

#include <cstdint>
#include <string>

// A file read and written at any offset, whose writes can be made to last
// through a crash or power cut before the program goes on. Errors are
// thrown as ImageError naming the file.
class DurableFile {
 public:
  enum class Mode { read, update, create };

  // read and update open an existing file; create makes a new one and fails
  // when the name is taken, by a link too, so nothing is written through one.
  DurableFile(const std::string& path, Mode mode);
  ~DurableFile();
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  std::uint64_t Size() const;
  void readAt(std::uint64_t offset, void* buffer, std::size_t count);
  // Never makes the file longer in update mode: the image keeps its size.
  void writeAt(std::uint64_t offset, const void* data, std::size_t count);
  // Returns once everything written is on the disk.
  void flushToDisk();
  // Holds the file for this program alone until it is closed; false when
  // another program holds it.
  bool lockForThisProgram();

 private:
  [[noreturn]] void fail(const std::string& what) const;

  std::string path;
  Mode mode;
  int descriptor = -1;
};

// Makes the last rename or removal in the folder of path last through a crash.
void flushFolderOf(const std::string& path);
