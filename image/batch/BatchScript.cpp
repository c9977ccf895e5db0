#include "image/batch/BatchScript.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/BatchLines.h"
#include "engine/NoDepend.h"

namespace {

// Undoes "%%" (and, in echo lines, "^&" and "^^"); null for any other use of
// "%" or "^", which this program never writes.
std::optional<std::string> unescaped(std::string_view text, bool echoed) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '%' || (echoed && c == '^')) {
      const char next = at + 1 < text.size() ? text[at + 1] : '\0';
      const bool pair = c == '%' ? next == '%' : next == '&' || next == '^';
      if (!pair) return std::nullopt;
      ++at;
      plain += next;
    } else if (echoed && c == '&') {
      return std::nullopt;
    } else {
      plain += c;
    }
  }
  return plain;
}

// Reads '"' text '"' from the front of rest.
std::optional<std::string> quoted(std::string_view& rest) {
  if (!rest.starts_with('"')) return std::nullopt;
  const std::size_t close = rest.find('"', 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::optional<std::string> text = unescaped(rest.substr(1, close - 1), false);
  rest.remove_prefix(close + 1);
  return text;
}

bool parseAttrib(std::string_view rest, BatchLine& line) {
  const char sign = rest.empty() ? '\0' : rest[0] == ' ' && rest.size() > 1 ? rest[1] : rest[0];
  if (sign != '-' && sign != '+') return false;
  line.setting = sign == '+';
  const std::string hiddenFlag{sign, 'H'};
  const std::string systemFlag{' ', sign, 'S'};
  if (rest.starts_with(hiddenFlag)) {
    line.hidden = true;
    rest.remove_prefix(2);
  }
  if (rest.starts_with(systemFlag)) {
    line.system = true;
    rest.remove_prefix(3);
  }
  if ((!line.hidden && !line.system) || !rest.starts_with(' ')) return false;
  rest.remove_prefix(1);
  const std::optional<std::string> path = quoted(rest);
  if (!path || !rest.empty()) return false;
  line.path = *path;
  return true;
}

bool parseRen(std::string_view rest, BatchLine& line) {
  const std::optional<std::string> source = quoted(rest);
  if (!source || !rest.starts_with(' ')) return false;
  rest.remove_prefix(1);
  const std::optional<std::string> target = quoted(rest);
  if (!target || !rest.empty() || target->find('\\') != std::string::npos) return false;
  line.path = *source;
  line.target = *target;
  return true;
}

bool parseBodyLine(std::string_view text, BatchLine& line) {
  struct EchoFolder {
    std::string_view prefix;
    BatchLine::Kind kind;
  };
  static constexpr EchoFolder echoFolders[] = {
      {"echo Entering folder ", BatchLine::Kind::enteringFolder},
      {"echo Leaving folder ", BatchLine::Kind::leavingFolder},
      {"echo Skipping exclude folder ", BatchLine::Kind::skippingFolder},
  };
  for (const EchoFolder& echo : echoFolders) {
    if (!text.starts_with(echo.prefix)) continue;
    const std::optional<std::string> folder = unescaped(text.substr(echo.prefix.size()), true);
    if (!folder || !folder->ends_with('\\')) return false;
    line.kind = echo.kind;
    line.path = *folder;
    return true;
  }
  if (text.starts_with("echo Renaming ")) {
    line.kind = BatchLine::Kind::renamingEcho;
    return text.find(" to ") != std::string_view::npos && unescaped(text.substr(14), true).has_value();
  }
  if (text.starts_with("attrib ")) {
    line.kind = BatchLine::Kind::attrib;
    return parseAttrib(text.substr(7), line);
  }
  if (text.starts_with("ren ")) {
    line.kind = BatchLine::Kind::ren;
    return parseRen(text.substr(4), line);
  }
  return false;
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
  constexpr std::string_view prefix = "echo ";
  constexpr std::string_view suffix = " long filename(s) restored";
  if (!text.starts_with(prefix) || !text.ends_with(suffix)) return std::nullopt;
  const std::string_view number = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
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

BatchScriptReader::BatchScriptReader(std::istream& input) : input(input) {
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

bool BatchScriptReader::readLine(std::string& line) {
  line.clear();
  std::streambuf& bytes = *input.rdbuf();
  for (;;) {
    const int c = bytes.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      if (line.empty()) return false;
      throw BatchFormatError(0, "its last line does not end with CR LF");
    }
    if (c == '\n') break;
    if (c == '\0') throw BatchFormatError(lineNumber + 1, "it holds a NUL byte");
    if (line.size() > longestBatchLine) {
      throw BatchFormatError(lineNumber + 1, "a line is longer than any this program writes");
    }
    line += static_cast<char>(c);
  }
  ++lineNumber;
  if (!line.ends_with('\r') || line.find('\r') != line.size() - 1) {
    throw BatchFormatError(lineNumber, "a line ends without CR LF");
  }
  line.pop_back();
  return true;
}

bool BatchScriptReader::next(BatchLine& line) {
  if (ended) return false;
  do {
    if (!readLine(text)) throw BatchFormatError(0, steps.empty() ? "it has no footer" : "it ends inside a step");
  } while (takeStepLine());
  line = BatchLine{};
  line.number = lineNumber;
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
  if (!text.starts_with("echo ") || !text.ends_with(" long filename(s) restored")) {
    throw BatchFormatError(lineNumber, "not a line of a restoration batch file");
  }
  if (!steps.empty()) throw BatchFormatError(lineNumber, "the footer inside a step");
  readFooter(text);
  return false;
}

bool BatchScriptReader::takeStepLine() {
  if (text.starts_with(stepGuardStart)) {
    // if not exist "Path\Guard" goto T0000001, then cd "Path"
    std::string_view rest = std::string_view(text).substr(stepGuardStart.size() - 1);
    const std::optional<std::string> guarded = quoted(rest);
    if (!guarded || !rest.starts_with(stepGuardGoto.substr(1)))
      throw BatchFormatError(lineNumber, "not a step's guard");
    const std::string label(rest.substr(stepGuardGoto.size() - 1));
    const std::size_t slash = guarded->rfind('\\');
    if (!isLabelName(label) || slash == std::string::npos || slash == 0 || slash + 1 == guarded->size()) {
      throw BatchFormatError(lineNumber, "not a step's guard");
    }
    const std::string path = guarded->substr(0, slash);
    if (!readLine(text)) throw BatchFormatError(0, "it ends after a step's guard");
    std::string_view step(text);
    const bool isStep = step.starts_with(stepStart);
    step.remove_prefix(isStep ? stepStart.size() - 1 : 0);
    const std::optional<std::string> into = isStep ? quoted(step) : std::nullopt;
    if (!into || !step.empty() || *into != path) throw BatchFormatError(lineNumber, "not the step its guard tests");
    takeStep(path, label);
    return true;
  }
  if (const std::size_t levels = levelsBack(text)) {
    if (steps.empty() || levels > steps.back().levelsLeft)
      throw BatchFormatError(lineNumber, "a step back that no step took");
    steps.back().levelsLeft -= levels;
    return true;
  }
  if (text.starts_with(labelStart) && isLabelName(std::string_view(text).substr(1))) {
    if (steps.empty() || steps.back().levelsLeft != 0 || text.substr(1) != steps.back().label) {
      throw BatchFormatError(lineNumber, "a label that no step ends at");
    }
    stepped.resize(steps.back().pathLength);
    steps.pop_back();
    return true;
  }
  return false;
}

void BatchScriptReader::takeStep(const std::string& path, const std::string& label) {
  for (const Step& open : steps) {
    if (open.label == label) throw BatchFormatError(lineNumber, "a step to a label already in use");
  }
  steps.push_back({levelsOf(path), levelsOf(path), label, stepped.size()});
  stepped += path + '\\';
}

void BatchScriptReader::readFooter(const std::string& countLine) {
  footerLine = lineNumber;
  const std::optional<std::int32_t> count = footerCountOf(countLine);
  if (!count) throw BatchFormatError(footerLine, "not the count line of the footer");
  footerCount = *count;
  for (const std::string_view expected : {std::string_view("pause"), std::string_view(":END")}) {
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
  BatchScriptReader reader(input);
  BatchScript script;
  for (BatchLine line; reader.next(line);) script.body.push_back(std::move(line));
  script.footerCount = reader.FooterCount();
  script.footerLine = reader.FooterLine();
  return script;
}
