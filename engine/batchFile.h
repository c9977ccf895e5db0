#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"

// Writes one restoration batch file: header, the walk's lines, footer.
// A member of the run, set up again by init for every row.
class TBatchFile {
 public:
  explicit TBatchFile(FileSystem& fileSystem);

  // Creates the file (replacing one of that name) and writes the header.
  // A failure to create is kept in openError, not raised.
  void init(const std::string& name);
  std::int32_t openError() const { return ioError; }

  // Appends text and CR LF. Throws EInOutError when the file cannot be written.
  void writeLine(std::string_view text);
  void countRename() { ++renameCount; }
  // Writes the footer, closes the file and deletes it when deleteOnClose is set.
  // Does nothing after an open error. Throws EInOutError on failure.
  void close();
  // After a failure: closes the file without a footer and deletes it.
  // Returns 0 or the error code of the deletion.
  std::uint32_t discard();

  bool deleteOnClose = false;

 private:
  void flush();
  std::unique_ptr<OutputFile> replaceHiddenOrSystemFile(std::uint32_t& error);

  FileSystem& fileSystem;
  std::unique_ptr<OutputFile> textFile;
  std::string buffer;
  std::string fileName;
  std::int32_t renameCount = 0;
  std::int32_t ioError = 0;
};
