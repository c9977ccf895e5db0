#include "engine/BatchLines.h"

#include "engine/NoDepend.h"

namespace {

// Appends text with a second "%" before each "%", which the command
// interpreter reads back as one literal "%". Echoed text also gets a "^"
// before "&" and "^": an unquoted echo line would otherwise split at "&" and
// run the rest of a name as a command.
void appendEscaped(std::string& line, std::string_view text, bool echoed) {
  if (text.find('%') == std::string_view::npos && (!echoed || text.find_first_of("&^") == std::string_view::npos)) {
    line.append(text);  // most names: nothing to escape
    return;
  }
  std::size_t plainFrom = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '%' && !(echoed && (c == '&' || c == '^'))) continue;
    line.append(text.substr(plainFrom, at - plainFrom));
    line += c == '%' ? '%' : '^';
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

void appendQuoted(std::string& line, std::string_view subPath, std::string_view name) {
  line += '"';
  appendLiteral(line, subPath);
  appendLiteral(line, name);
  line += '"';
}

}  // namespace

std::string enteringFolderLine(std::string_view folder) {
  return echoFolderLine("echo Entering folder ", folder);
}

std::string leavingFolderLine(std::string_view folder) {
  return echoFolderLine("echo Leaving folder ", folder);
}

std::string skippingFolderLine(std::string_view folder) {
  return echoFolderLine("echo Skipping exclude folder ", folder);
}

void appendRenamingEchoLine(std::string& line, std::string_view subPath, std::string_view shortName,
                            std::string_view longName) {
  line += "echo Renaming ";
  appendEchoed(line, subPath);
  appendEchoed(line, shortName);
  line += " to ";
  appendEchoed(line, longName);
}

std::string renamingEchoLine(std::string_view subPath, std::string_view shortName,
                             std::string_view longName) {
  std::string line;
  appendRenamingEchoLine(line, subPath, shortName, longName);
  return line;
}

void appendAttributeLine(std::string& line, AttributeChange change, std::string_view subPath, std::string_view name,
                         bool hidden, bool system) {
  const char sign = static_cast<char>(change);
  line += "attrib ";
  if (hidden) (line += sign) += 'H';
  if (system) ((line += ' ') += sign) += 'S';
  line += ' ';
  appendQuoted(line, subPath, name);
}

std::string attributeLine(AttributeChange change, std::string_view subPath, std::string_view name,
                          bool hidden, bool system) {
  std::string line;
  appendAttributeLine(line, change, subPath, name, hidden, system);
  return line;
}

void appendRenameLine(std::string& line, std::string_view subPath, std::string_view from, std::string_view to) {
  line += "ren ";
  appendQuoted(line, subPath, from);
  line += ' ';
  appendQuoted(line, {}, to);
}

std::string renameLine(std::string_view subPath, std::string_view from, std::string_view to) {
  std::string line;
  appendRenameLine(line, subPath, from, to);
  return line;
}

std::string restoredCountLine(std::int32_t renameCount) {
  return "echo " + formatThousands(renameCount) + " long filename(s) restored";
}
