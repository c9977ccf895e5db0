#pragma once

#include <memory>
#include <string>

#include "mainwindow/listfile/ByteStreams.h"

// A file being written.
class ListOutputFile : public OutputStream {
 public:
  // Ends the writing; false when not every byte reached the file.
  virtual bool close() = 0;
};

// The files lists are read from and saved to: Windows files in the program,
// memory in tests.
class ListFileSystem {
 public:
  virtual ~ListFileSystem() = default;
  // Opened for reading while others may not write to it; null when it cannot be opened.
  virtual std::unique_ptr<InputStream> openForReading(const std::string& path) = 0;
  // A new empty file in the folder of path, written with no sharing; its
  // name goes to temporaryPath. Null when none can be made there, or when
  // the file at path may not be written over.
  virtual std::unique_ptr<ListOutputFile> createBeside(const std::string& path, std::string& temporaryPath) = 0;
  // Puts the closed file temporaryPath in place of path, whether or not
  // path exists; false when it cannot.
  virtual bool replace(const std::string& temporaryPath, const std::string& path) = 0;
  virtual void remove(const std::string& path) = 0;
};
