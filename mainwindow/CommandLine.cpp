#include "mainwindow/CommandLine.h"

#include <algorithm>

#include "basics/AnsiUpperCase.h"
#include "mainwindow/DepthOption.h"

namespace {

// Values given with an option are cut to this length, as the grid cells hold them.
constexpr std::size_t maxValueLength = 255;

std::string optionValue(const std::string& word) { return word.substr(3, maxValueLength); }

// A row with an empty start folder, batch file or depth is skipped by the run
// and writes no batch file.
bool anyRowSkipped(const RunList& list) {
  return std::ranges::any_of(list.rows, [](const RunRow& row) {
    return row.startFolder.empty() || row.batchFile.empty() || row.depth.empty();
  });
}

}  // namespace

void TCommandLine::processCommandLine(const std::vector<std::string>& words) {
  list.resetRestorationList();
  bool commandLineDebug = false;
  handlingWords = true;
  for (const std::string& word : words) handleWord(word, commandLineDebug);
  handlingWords = false;
  // Runs that ended while the words were handled (those that could not start)
  // end the program only now, so that "/E" counts wherever it stands.
  if (runRequested && runsGoing == 0 && exitAfterRuns) host.terminate(status);
}

void TCommandLine::handleWord(const std::string& word, bool& commandLineDebug) {
  TImpStringgrid& grid = list.stringgrid1;
  const std::string option = ansiUpperCase(word);
  if (option.starts_with("/A")) {
    appendRow();
  } else if (option.starts_with("/B=")) {
    grid.SetCells(2, grid.Row(), optionValue(word));
  } else if (option.starts_with("/C=")) {
    addExcludedFolder(optionValue(word));
  } else if (option == "/D") {
    commandLineDebug = true;
  } else if (option == "/E") {
    exitAfterRuns = true;
  } else if (option == "/G") {
    startCountedRun(commandLineDebug);
    commandLineDebug = false;
  } else if (option == "/I") {
    grid.SetCells(3, grid.Row(), allDepthText);
  } else if (option.starts_with("/L=")) {
    insertList(optionValue(word));
  } else if (option == "/X") {
    grid.SetCells(3, grid.Row(), noneDepthText);
  } else if (option.starts_with('/') && option.size() > 1) {
    applyDepthOption(word.substr(1));
  } else {
    grid.SetCells(1, grid.Row(), word);
  }
}

void TCommandLine::appendRow() {
  TImpStringgrid& grid = list.stringgrid1;
  grid.InsertRowBelow();
  list.copyRow(grid.Row() - 1);
  grid.SetCells(2, grid.Row(), defaultBatchFileText);
}

void TCommandLine::addExcludedFolder(const std::string& folder) {
  TImpStringgrid& grid = list.excludeGrid;
  grid.SetCells(1, grid.Row(), folder);
  grid.InsertRowBelow();
}

void TCommandLine::insertList(const std::string& fileName) {
  const std::optional<std::string> failure = host.insertList(fileName);
  if (!failure) return;
  // The lists built here miss what the file held.
  status = exitRowsFailed;
  host.ShowError(*failure);
}

void TCommandLine::startCountedRun(bool debug) {
  ++runsGoing;
  runRequested = true;
  const RunList runList = list.runList(debug);
  const bool rowsSkipped = anyRowSkipped(runList);
  try {
    host.startRun(runList, [this, rowsSkipped](RunOutcome outcome) {
      reduceThreadcount(rowsSkipped ? RunOutcome::rowsFailed : outcome);
    });
  } catch (const std::exception& error) {
    // A run that could not start wrote nothing; the words after it still count.
    host.ShowError(error.what());
    reduceThreadcount(RunOutcome::rowsFailed);
  }
  list.resetRestorationList();
}

void TCommandLine::applyDepthOption(const std::string& text) {
  if (const std::optional<std::string> depth = depthOption(text)) {
    list.stringgrid1.SetCells(3, list.stringgrid1.Row(), *depth);
  }
}

void TCommandLine::reduceThreadcount(RunOutcome outcome) {
  if (outcome == RunOutcome::rowsFailed) status = exitRowsFailed;
  if (outcome == RunOutcome::stopped && status == exitAllWritten) status = exitRunStopped;
  if (runsGoing < 1) return;
  --runsGoing;
  if (runsGoing == 0 && exitAfterRuns && !handlingWords) host.terminate(status);
}
