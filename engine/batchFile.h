#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"

// Writes one restoration batch file: header, the walk's lines, footer.
// A member of the run, set up again by init for every row.
//
// The lines go to a temporary file beside the batch file, which takes its
// place only when close finds the row ended well: a cancelled or failed row
// leaves an earlier batch file exactly as it was. While the tree is walked
// the batch file's own name exists, as the file may lie in that tree: an
// earlier file stays there, or else an empty one stands in for it.
class TBatchFile {
 public:
  explicit TBatchFile(FileSystem& fileSystem);

  // The lines go to the file in blocks of about this many bytes.
  static constexpr std::size_t bufferSize = 64 * 1024;

  // Creates the temporary file and writes the header. A failure to create is
  // kept in openError, not raised; so is a folder of the batch file's name.
  void init(const std::string& name);
  std::int32_t openError() const { return ioError; }

  // Appends text and CR LF. Throws EInOutError when the file cannot be written.
  void writeLine(std::string_view text);
  // Appends the line appendLine(text) appends to text, and CR LF; as writeLine.
  template <typename AppendLine>
  void writeLineWith(AppendLine&& appendLine) {
    if (ioError != 0) return;
    appendLine(buffer);
    endLine();
  }
  // Appends lines that already end in CR LF.
  void writeBlock(std::string_view lines);
  void countRename() { ++renameCount; }
  // An attrib or ren line is longer than a default DOS box takes: the
  // header gets the note that says how to make room (longLinesNote).
  void markLongLines() { longLines = true; }
  // Writes the footer and closes the file; then puts it in place of the batch
  // file, or, when deleteOnClose is set, deletes it and leaves the batch file
  // as it was. Does nothing after an open error. Throws EInOutError on failure.
  void close();
  // After a failure: closes the file without a footer, deletes it and leaves
  // the batch file as it was. Returns 0 or the error code of a deletion.
  std::uint32_t discard();

  bool deleteOnClose = false;

 private:
  void endLine();
  void flush();
  // The file again, with the note in its header, in a new temporary file
  // in its place. Where the file cannot be read again (standard output) it
  // stays as it is.
  void addLongLinesNote();
  // Deletes the temporary file and the stand-in, gives an earlier batch file
  // back its attributes; 0 or the first error.
  std::uint32_t restoreEarlierFile();

  FileSystem& fileSystem;
  std::unique_ptr<OutputFile> textFile;
  std::string buffer;
  std::string fileName;
  std::string temporaryName;
  bool standIn = false;                 // the batch file's name holds an empty file made by init
  std::uint32_t clearedAttributes = 0;  // read-only, hidden and system bits init took from an earlier file
  std::int32_t renameCount = 0;
  bool longLines = false;
  std::int32_t ioError = 0;
};
