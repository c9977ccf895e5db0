#pragma once

#include <cstdint>
#include <string>

#include "image/io/ImageIdentity.h"

// A file read and written at any offset, whose writes can be made to last
// through a crash or power cut before the program goes on. Errors are
// thrown as ImageError naming the file.
class DurableFile {
 public:
  enum class Mode { read, update, create };

  // read and update open an existing file (update: a block device for this
  // program alone, so a mounted or otherwise claimed one is refused); create
  // makes a new one and fails when the name is taken, by a link too, so
  // nothing is written through one. An update that cannot open the file says
  // why in words a person acts on (it is read-only, immutable, busy).
  DurableFile(const std::string& path, Mode mode);
  ~DurableFile();
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  std::uint64_t Size() const;
  ImageIdentity Identity() const;
  void readAt(std::uint64_t offset, void* buffer, std::size_t count);
  // Never makes the file longer in update mode: the image keeps its size.
  void writeAt(std::uint64_t offset, const void* data, std::size_t count);
  // Makes an update's file size bytes long: longer with zeros (a hole where
  // the file system has them), or shorter. Not for a block device.
  void setLength(std::uint64_t size);
  // Returns once everything written is on the disk.
  void flushToDisk();
  // The piece of the file from offset on that is all hole of a sparse file
  // (the file system keeps no blocks for it) or all data, and where it ends
  // (noEnd: with the file, or past it).
  struct Extent {
    bool hole = false;
    std::uint64_t end = 0;
  };
  static constexpr std::uint64_t noEnd = UINT64_MAX;
  Extent extentAt(std::uint64_t offset);
  // Makes the bytes zeros as a hole, giving back the blocks of the file
  // system that then hold only zeros; false, with nothing changed, where the
  // file or its file system has no holes.
  bool zeroAsHole(std::uint64_t offset, std::size_t count);
  // Holds the file against other runs of this program until it is closed:
  // shared by runs that only read it, exclusive for one that changes it.
  // False when another run holds it the other way (or, exclusive, at all).
  bool lockForThisProgram(bool shared);
  // Why another program has the file in use, as far as the system lets this
  // one tell; empty when none does. QEMU (a running emulator, qemu-nbd)
  // takes locks of its own on the images it opens: one that may write it is
  // seen by every command, any lock by a command that changes it (forChange).
  // A file a FUSE file system serves, which may be another program's view of
  // a disk, is said for a change too.
  std::string useElsewhere(bool forChange) const;

 private:
  [[noreturn]] void fail(const std::string& what) const;

  std::string path;
  Mode mode;
  int descriptor = -1;
};

// Makes the last rename or removal in the folder of path last through a crash.
void flushFolderOf(const std::string& path);
