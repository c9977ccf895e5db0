#include "engine/BatchLines.h"

#include <algorithm>
#include <array>

#include "engine/NoDepend.h"

namespace {

// What each byte needs in a line, in a table: every name of a walk passes here.
constexpr unsigned char doubledEverywhere = 1;  // "%"
constexpr unsigned char caretWhenEchoed = 2;    // "&" and "^"
constexpr std::array<unsigned char, 256> escapeKinds = [] {
  std::array<unsigned char, 256> kinds{};
  kinds['%'] = doubledEverywhere;
  kinds['&'] = caretWhenEchoed;
  kinds['^'] = caretWhenEchoed;
  return kinds;
}();

// Appends text with a second "%" before each "%", which the command
// interpreter reads back as one literal "%". Echoed text also gets a "^"
// before "&" and "^": an unquoted echo line would otherwise split at "&" and
// run the rest of a name as a command.
void appendEscaped(std::string& line, std::string_view text, bool echoed) {
  const unsigned char escaped = echoed ? doubledEverywhere | caretWhenEchoed : doubledEverywhere;
  const auto needs = [&](char c) { return escapeKinds[static_cast<unsigned char>(c)] & escaped; };
  // Quoted text needs only a search for "%"; most names have none.
  std::size_t at = echoed ? 0 : std::min(text.find('%'), text.size());
  while (at < text.size() && !needs(text[at])) ++at;
  std::size_t plainFrom = 0;
  for (; at < text.size(); ++at) {
    const unsigned char kind = needs(text[at]);
    if (!kind) continue;
    line.append(text.substr(plainFrom, at - plainFrom));
    line += kind == doubledEverywhere ? '%' : '^';
    plainFrom = at;
  }
  line.append(text.substr(plainFrom));
}

void appendLiteral(std::string& line, std::string_view text) { appendEscaped(line, text, false); }

void appendEchoed(std::string& line, std::string_view text) { appendEscaped(line, text, true); }

std::string echoFolderLine(std::string_view prefix, std::string_view folder) {
  std::string line(prefix);
  appendEchoed(line, folder);
  return line;
}

// A double quote, the escaped path, name escaped, a double quote.
void appendQuoted(std::string& line, std::string_view escapedPath, std::string_view name) {
  line += '"';
  line.append(escapedPath);
  appendLiteral(line, name);
  line += '"';
}

}  // namespace

std::string enteringFolderLine(std::string_view folder) { return echoFolderLine(enteringFolderStart, folder); }

std::string leavingFolderLine(std::string_view folder) { return echoFolderLine(leavingFolderStart, folder); }

std::string skippingFolderLine(std::string_view folder) { return echoFolderLine(skippingFolderStart, folder); }

void appendRenamingEchoLine(std::string& line, std::string_view subPath, std::string_view shortName,
                            std::string_view longName) {
  line += renamingEchoStart;
  appendEchoed(line, subPath);
  appendEchoed(line, shortName);
  line += renamingEchoTo;
  appendEchoed(line, longName);
}

void QuotedSubPath::assign(std::string_view subPath) {
  renameStart.assign(renamePrefix);
  appendLiteral(renameStart, subPath);
}

void appendAttributeLine(std::string& line, AttributeChange change, const QuotedSubPath& subPath, std::string_view name,
                         bool hidden, bool system) {
  const char sign = static_cast<char>(change);
  line += attribStart;
  if (hidden) (line += sign) += 'H';
  if (system) ((line += ' ') += sign) += 'S';
  line += ' ';
  appendQuoted(line, subPath.text(), name);
}

void appendRenameLine(std::string& line, const QuotedSubPath& subPath, std::string_view from, std::string_view to) {
  line.append(subPath.renameLineStart());
  appendLiteral(line, from);
  line.append("\" \"");
  appendLiteral(line, to);
  line += '"';
}

std::string renameLine(std::string_view subPath, std::string_view from, std::string_view to) {
  std::string line;
  appendRenameLine(line, QuotedSubPath(subPath), from, to);
  return line;
}

std::string literalText(std::string_view path) {
  std::string text;
  appendLiteral(text, path);
  return text;
}

std::string labelName(int label) {
  std::string digits = std::to_string(label);
  return labelLetter + std::string(labelDigits - std::min(digits.size(), labelDigits), '0') + digits;
}

std::string stepGuardLine(std::string_view escapedPath, std::string_view guardName, int label) {
  std::string line(stepGuardStart);
  line.append(escapedPath);
  line += '\\';
  appendLiteral(line, guardName);
  line.append(stepGuardGoto);
  line += labelName(label);
  return line;
}

std::string stepLine(std::string_view escapedPath) {
  std::string line(stepStart);
  line.append(escapedPath);
  line += '"';
  return line;
}

std::string stepBackLine(std::size_t levels) {
  std::string line(stepBackStart);
  for (std::size_t level = 1; level < levels; ++level) line.append(stepBackLevel);
  return line;
}

std::string labelLine(int label) { return labelStart + labelName(label); }

std::string restoredCountLine(std::int32_t renameCount) {
  std::string line(restoredCountStart);
  line += formatThousands(renameCount);
  line += restoredCountEnd;
  return line;
}
