#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One body line of a restoration batch file, its escapes undone.
struct BatchLine {
  enum class Kind { enteringFolder, leavingFolder, skippingFolder, renamingEcho, attrib, ren };

  Kind kind = Kind::enteringFolder;
  int number = 0;      // line number in the file, from 1
  std::string text;    // the line as the file holds it
  std::string path;    // the folder of an echo line; the entry of attrib and ren
  std::string target;  // ren: the new, bare name
  bool setting = false;  // attrib: + rather than -
  bool hidden = false;
  bool system = false;
};

struct BatchScript {
  std::vector<BatchLine> body;
  std::int32_t footerCount = 0;  // what "echo N long filename(s) restored" says
  int footerLine = 0;
};

// A file, or a line of it, that is not what this program writes.
class BatchFormatError : public std::runtime_error {
 public:
  BatchFormatError(int line, const std::string& problem)
      : std::runtime_error(problem), line(line) {}
  int line;  // 0 for the file as a whole
};

// Reads exactly the restoration batch files this program writes: the header,
// entering, leaving, skipping and renaming echo lines, attrib and ren lines,
// the footer; CR LF after every line. Throws BatchFormatError otherwise.
BatchScript parseBatchScript(const std::string& bytes);

// One body line as parseBatchScript reads it; false for a line it refuses.
bool parseBatchBodyLine(std::string_view text, BatchLine& line);
// The count in the footer's first line; null for any other line.
std::optional<std::int32_t> batchFooterCount(std::string_view text);
