#include "image/batch/BatchReader.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/BatchLines.h"
#include "engine/NoDepend.h"

namespace {

// The file is read in blocks of this many bytes.
constexpr std::size_t blockBytes = 64 * 1024;

// Appends text to plain with "%%" (and, in echo lines, "^&" and "^^") undone;
// false for any other use of "%" or "^", which this program never writes.
bool unescape(std::string_view text, bool echoed, std::string& plain) {
  const auto special = [echoed](char c) { return c == '%' || (echoed && (c == '^' || c == '&')); };
  for (std::size_t at = 0;;) {
    // Most names hold none of them: the text goes in pieces between them.
    std::size_t found = at;
    while (found < text.size() && !special(text[found])) ++found;
    plain.append(text.substr(at, found - at));
    if (found == text.size()) return true;
    const char c = text[found];
    const char next = found + 1 < text.size() ? text[found + 1] : '\0';
    const bool pair = c == '%' ? next == '%' : c == '^' && (next == '&' || next == '^');
    if (!pair) return false;
    plain += next;
    at = found + 2;
  }
}

// Reads '"' text '"' from the front of rest into plain.
bool quoted(std::string_view& rest, std::string& plain) {
  if (!rest.starts_with('"')) return false;
  const std::size_t close = rest.find('"', 1);
  if (close == std::string_view::npos) return false;
  const bool read = unescape(rest.substr(1, close - 1), false, plain);
  rest.remove_prefix(close + 1);
  return read;
}

bool parseAttrib(std::string_view rest, BatchLine& line) {
  const char sign = rest.empty() ? '\0' : rest[0] == ' ' && rest.size() > 1 ? rest[1] : rest[0];
  if (sign != '-' && sign != '+') return false;
  line.setting = sign == '+';
  const char hiddenFlag[] = {sign, 'H'};
  const char systemFlag[] = {' ', sign, 'S'};
  if (rest.starts_with(std::string_view(hiddenFlag, 2))) {
    line.hidden = true;
    rest.remove_prefix(2);
  }
  if (rest.starts_with(std::string_view(systemFlag, 3))) {
    line.system = true;
    rest.remove_prefix(3);
  }
  if ((!line.hidden && !line.system) || !rest.starts_with(' ')) return false;
  rest.remove_prefix(1);
  return quoted(rest, line.path) && rest.empty();
}

bool parseRen(std::string_view rest, BatchLine& line) {
  if (!quoted(rest, line.path) || !rest.starts_with(' ')) return false;
  rest.remove_prefix(1);
  return quoted(rest, line.target) && rest.empty() && line.target.find('\\') == std::string::npos;
}

bool parseBodyLine(std::string_view text, BatchLine& line) {
  struct EchoFolder {
    std::string_view start;
    BatchLine::Kind kind;
  };
  static constexpr EchoFolder echoFolders[] = {
      {enteringFolderStart, BatchLine::Kind::enteringFolder},
      {leavingFolderStart, BatchLine::Kind::leavingFolder},
      {skippingFolderStart, BatchLine::Kind::skippingFolder},
  };
  for (const EchoFolder& echo : echoFolders) {
    if (!text.starts_with(echo.start)) continue;
    line.kind = echo.kind;
    return unescape(text.substr(echo.start.size()), true, line.path) && line.path.ends_with('\\');
  }
  if (text.starts_with(renamingEchoStart)) {
    line.kind = BatchLine::Kind::renamingEcho;
    std::string shown;
    return text.find(renamingEchoTo) != std::string_view::npos &&
           unescape(text.substr(renamingEchoStart.size()), true, shown);
  }
  if (text.starts_with(attribStart)) {
    line.kind = BatchLine::Kind::attrib;
    return parseAttrib(text.substr(attribStart.size()), line);
  }
  if (text.starts_with(renStart)) {
    line.kind = BatchLine::Kind::ren;
    return parseRen(text.substr(renStart.size()), line);
  }
  return false;
}

bool isFooterCountLine(std::string_view text) {
  return text.starts_with(restoredCountStart) && text.ends_with(restoredCountEnd);
}

// "T" and the digits of a label.
bool isLabelName(std::string_view name) {
  if (name.size() != 1 + labelDigits || name[0] != labelLetter) return false;
  return name.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

// The folders a step's path goes down, "A\B" being two.
std::size_t levelsOf(std::string_view path) {
  std::size_t levels = 1;
  for (const char c : path) levels += c == '\\' ? 1 : 0;
  return levels;
}

// The folders "cd ..\.." goes back up; 0 for any other line.
std::size_t levelsBack(std::string_view text) {
  if (!text.starts_with(stepBackStart)) return 0;
  std::size_t levels = 1;
  for (text.remove_prefix(stepBackStart.size()); text.starts_with(stepBackLevel);
       text.remove_prefix(stepBackLevel.size())) {
    ++levels;
  }
  return text.empty() ? levels : 0;
}

std::optional<std::int32_t> footerCountOf(std::string_view text) {
  if (!isFooterCountLine(text)) return std::nullopt;
  const std::string_view number =
      text.substr(restoredCountStart.size(), text.size() - restoredCountStart.size() - restoredCountEnd.size());
  std::string digits;
  for (const char c : number) {
    if (c != ',') digits += c;
  }
  std::int32_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      formatThousands(count) != number) {
    return std::nullopt;
  }
  return count;
}

}  // namespace

BatchReader::BatchReader(std::istream& input) : input(input), buffer(blockBytes) {
  const auto expect = [this](std::string_view expected) {
    if (!readLine(text)) throw BatchFormatError(0, lineNumber == 0 ? "it is empty" : "it ends inside the header");
    if (text != expected) throw BatchFormatError(lineNumber, "not the header of a restoration batch file");
  };
  expect(batchHeaderLines.front());
  // The note on long lines, when the file has it, follows the first line.
  std::size_t next = 1;
  if (!readLine(text)) throw BatchFormatError(0, "it ends inside the header");
  if (text == longLinesNote.front()) {
    for (std::size_t line = 1; line < longLinesNote.size(); ++line) expect(longLinesNote[line]);
  } else if (text == batchHeaderLines[1]) {
    next = 2;
  } else {
    throw BatchFormatError(lineNumber, "not the header of a restoration batch file");
  }
  for (; next < batchHeaderLines.size(); ++next) expect(batchHeaderLines[next]);
}

bool BatchReader::refill() {
  if (atEnd) return false;
  if (start > 0) {
    std::memmove(buffer.data(), buffer.data() + start, filled - start);
    filled -= start;
    start = 0;
  }
  // A line may be as long as the longest this program writes, and a byte more to tell it is longer.
  if (buffer.size() - filled < blockBytes) buffer.resize(filled + blockBytes);
  input.read(buffer.data() + filled, static_cast<std::streamsize>(buffer.size() - filled));
  const auto got = static_cast<std::size_t>(input.gcount());
  filled += got;
  atEnd = got == 0;
  return !atEnd;
}

void BatchReader::checkBytes(std::string_view line) const {
  // As a line is taken byte by byte: a NUL byte, or a byte past the longest line.
  const std::size_t nul = line.substr(0, longestBatchLine + 2).find('\0');
  if (nul != std::string_view::npos) throw BatchFormatError(lineNumber + 1, "it holds a NUL byte");
  if (line.size() > longestBatchLine + 1) {
    throw BatchFormatError(lineNumber + 1, "a line is longer than any this program writes");
  }
}

bool BatchReader::readLine(std::string_view& line) {
  for (std::size_t searched = 0;;) {
    const char* from = buffer.data() + start;
    const std::size_t available = filled - start;
    if (const void* end = std::memchr(from + searched, '\n', available - searched)) {
      line = std::string_view(from, static_cast<std::size_t>(static_cast<const char*>(end) - from));
      checkBytes(line);
      start += line.size() + 1;
      break;
    }
    checkBytes(std::string_view(from, available));
    searched = available;
    if (!refill()) {
      if (filled == start) return false;
      throw BatchFormatError(0, "its last line does not end with CR LF");
    }
  }
  ++lineNumber;
  if (!line.ends_with('\r') || line.find('\r') != line.size() - 1) {
    throw BatchFormatError(lineNumber, "a line ends without CR LF");
  }
  line.remove_suffix(1);
  return true;
}

bool BatchReader::next(BatchLine& line) {
  if (ended) return false;
  do {
    if (!readLine(text)) throw BatchFormatError(0, steps.empty() ? "it has no footer" : "it ends inside a step");
  } while (takeStepLine());
  line.kind = BatchLine::Kind::enteringFolder;
  line.number = lineNumber;
  line.path.clear();
  line.target.clear();
  line.setting = line.hidden = line.system = false;
  if (parseBodyLine(text, line)) {
    line.text = text;
    if (steps.empty()) return true;
    if (line.kind == BatchLine::Kind::attrib || line.kind == BatchLine::Kind::ren) {
      line.path.insert(0, stepped);
      return true;
    }
    if (line.kind == BatchLine::Kind::renamingEcho) return true;
    throw BatchFormatError(lineNumber, "a folder's echo line inside a step into another folder");
  }
  if (!isFooterCountLine(text)) throw BatchFormatError(lineNumber, "not a line of a restoration batch file");
  if (!steps.empty()) throw BatchFormatError(lineNumber, "the footer inside a step");
  readFooter(text);
  return false;
}

bool BatchReader::takeStepLine() {
  if (text.starts_with(stepGuardStart)) {
    // if not exist "Path\Guard" goto T0000001, then cd "Path"
    std::string_view rest = text.substr(stepGuardStart.size() - 1);
    std::string guarded;
    if (!quoted(rest, guarded) || !rest.starts_with(stepGuardGoto.substr(1))) {
      throw BatchFormatError(lineNumber, "not a step's guard");
    }
    const std::string label(rest.substr(stepGuardGoto.size() - 1));
    const std::size_t slash = guarded.rfind('\\');
    if (!isLabelName(label) || slash == std::string::npos || slash == 0 || slash + 1 == guarded.size()) {
      throw BatchFormatError(lineNumber, "not a step's guard");
    }
    const std::string path = guarded.substr(0, slash);
    if (!readLine(text)) throw BatchFormatError(0, "it ends after a step's guard");
    std::string_view step = text;
    const bool isStep = step.starts_with(stepStart);
    step.remove_prefix(isStep ? stepStart.size() - 1 : 0);
    std::string into;
    if (!isStep || !quoted(step, into) || !step.empty() || into != path) {
      throw BatchFormatError(lineNumber, "not the step its guard tests");
    }
    takeStep(path, label);
    return true;
  }
  if (const std::size_t levels = levelsBack(text)) {
    if (steps.empty() || levels > steps.back().levelsLeft) {
      throw BatchFormatError(lineNumber, "a step back that no step took");
    }
    steps.back().levelsLeft -= levels;
    return true;
  }
  if (text.starts_with(labelStart) && isLabelName(text.substr(1))) {
    if (steps.empty() || steps.back().levelsLeft != 0 || text.substr(1) != steps.back().label) {
      throw BatchFormatError(lineNumber, "a label that no step ends at");
    }
    stepped.resize(steps.back().pathLength);
    steps.pop_back();
    return true;
  }
  return false;
}

void BatchReader::takeStep(const std::string& path, const std::string& label) {
  for (const Step& open : steps) {
    if (open.label == label) throw BatchFormatError(lineNumber, "a step to a label already in use");
  }
  steps.push_back({levelsOf(path), levelsOf(path), label, stepped.size()});
  stepped += path + '\\';
}

void BatchReader::readFooter(std::string_view countLine) {
  footerLine = lineNumber;
  const std::optional<std::int32_t> count = footerCountOf(countLine);
  if (!count) throw BatchFormatError(footerLine, "not the count line of the footer");
  footerCount = *count;
  for (const std::string_view expected : batchFooterEnd) {
    const bool read = readLine(text);
    if (!read || text != expected) {
      throw BatchFormatError(read ? lineNumber : lineNumber + 1, "\"" + std::string(expected) + "\" expected");
    }
  }
  if (readLine(text)) throw BatchFormatError(lineNumber, "it goes on after \":END\"");
  ended = true;
}

BatchScript parseBatchScript(const std::string& bytes) {
  std::istringstream input(bytes);
  BatchReader reader(input);
  BatchScript script;
  for (BatchLine line; reader.next(line);) script.body.push_back(line);
  script.footerCount = reader.FooterCount();
  script.footerLine = reader.FooterLine();
  return script;
}
