#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One body line of a restoration batch file, its escapes undone.
struct BatchLine {
  enum class Kind { enteringFolder, leavingFolder, skippingFolder, renamingEcho, attrib, ren };

  Kind kind = Kind::enteringFolder;
  int number = 0;        // line number in the file, from 1
  std::string text;      // the line as the file holds it
  std::string path;      // the folder of an echo line; the entry of attrib and ren
  std::string target;    // ren: the new, bare name
  bool setting = false;  // attrib: + rather than -
  bool hidden = false;
  bool system = false;
};

// A file, or a line of it, that is not what this program writes.
class BatchFormatError : public std::runtime_error {
 public:
  BatchFormatError(int line, const std::string& problem) : std::runtime_error(problem), line(line) {}
  int line;  // 0 for the file as a whole
};

// No line this program writes is longer: a path 254 folders deep of names
// of 255 bytes, every byte escaped, and a start folder of that size again.
inline constexpr std::size_t longestBatchLine = 1024 * 1024;

// Reads exactly the restoration batch files this program writes, in blocks,
// a line at a time, so that memory stays flat whatever the input: the
// header (with the note on long lines or without), entering, leaving,
// skipping and renaming echo lines, attrib and ren lines, the footer; CR LF
// after every line. The steps into a folder and back (guard, cd, cd ..,
// label) are taken as the batch file takes them: an attrib or ren line
// after them names its entry by its whole path below the start folder, as
// without them. At the first thing it does not expect (a line longer than
// any this program writes, a NUL byte, a line end other than CR LF, a line
// of another kind, steps that do not match) it throws BatchFormatError.
class BatchReader {
 public:
  // Reads the header.
  explicit BatchReader(std::istream& input);

  // The next body line; false once the footer and the end of the file have been read.
  bool next(BatchLine& line);
  std::int32_t FooterCount() const { return footerCount; }
  int FooterLine() const { return footerLine; }

 private:
  // A step into a folder, taken until its label.
  struct Step {
    std::size_t levels;      // folders it went down
    std::size_t levelsLeft;  // still to come back
    std::string label;
    std::size_t pathLength;  // of stepped before it
  };

  // The next line without its CR LF, valid until the next read; false at the end of the file.
  bool readLine(std::string_view& line);
  // Refills the buffer, keeping what is left of it; false at the end of the file.
  bool refill();
  // Throws for a NUL byte or a length of the line read so far that this program never writes.
  void checkBytes(std::string_view line) const;
  void readFooter(std::string_view countLine);
  // Takes a guard, cd, cd .. or label line; false for a line of another kind.
  bool takeStepLine();
  void takeStep(const std::string& path, const std::string& label);

  std::istream& input;
  std::vector<char> buffer;
  std::size_t start = 0;   // of the bytes not yet read in buffer
  std::size_t filled = 0;  // bytes in buffer
  bool atEnd = false;
  std::string_view text;  // the line read last
  int lineNumber = 0;
  bool ended = false;
  std::int32_t footerCount = 0;
  int footerLine = 0;
  std::vector<Step> steps;
  std::string stepped;  // the folders the steps went into, below the start folder, each with its "\"
};

// A whole batch file, read as BatchReader reads it.
struct BatchScript {
  std::vector<BatchLine> body;
  std::int32_t footerCount = 0;  // what "echo N long filename(s) restored" says
  int footerLine = 0;
};
BatchScript parseBatchScript(const std::string& bytes);
