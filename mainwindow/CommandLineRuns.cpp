#include "mainwindow/CommandLineRuns.h"

#include <algorithm>
#include <cctype>

#include "engine/Thread.h"

namespace {

std::string upperCase(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return word;
}

}  // namespace

CommandLineRuns::CommandLineRuns(StartRun startRun) : startRun(std::move(startRun)) {
  restorationGrid.SetColCount(4);
  excludeGrid.SetColCount(2);
  resetRestorationList();
}

void CommandLineRuns::resetRestorationList() {
  restorationGrid.SetRowCount(2);
  restorationGrid.SetRows(1, {"", "c:\\", defaultBatchFileText, "All"});
  excludeGrid.SetRowCount(2);
  excludeGrid.SetRows(1, {"", ""});
}

void CommandLineRuns::processCommandLine(const std::vector<std::string>& words) {
  bool commandLineDebug = false;
  for (const std::string& word : words) {
    const std::string option = upperCase(word);
    if (option == "/D") {
      commandLineDebug = true;
    } else if (option == "/E") {
      exitAfterRuns = true;
    } else if (option == "/G") {
      ++runsGoing;
      startRun(restorationGrid, excludeGrid, commandLineDebug);
      commandLineDebug = false;
      resetRestorationList();
    } else if (!word.starts_with('/') || word == "/") {
      restorationGrid.SetCells(1, 1, word);
    }
  }
}

bool CommandLineRuns::reduceThreadcount() {
  if (runsGoing < 1) return false;
  return --runsGoing == 0 && exitAfterRuns;
}
