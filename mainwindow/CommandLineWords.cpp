#include "mainwindow/CommandLineWords.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> commandLineWords(const std::string& commandLine) {
  std::vector<std::string> words;
  std::size_t at = 0;
  bool programName = true;
  while (true) {
    while (at < commandLine.size() && isBlank(commandLine[at])) ++at;
    if (at >= commandLine.size()) break;
    std::string word;
    bool quoted = false;
    for (; at < commandLine.size() && (quoted || !isBlank(commandLine[at])); ++at) {
      if (commandLine[at] == '"') {
        quoted = !quoted;
      } else {
        word += commandLine[at];
      }
    }
    if (!programName) words.push_back(std::move(word));
    programName = false;
  }
  return words;
}
