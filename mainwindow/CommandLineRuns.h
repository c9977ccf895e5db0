#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/StringGrid.h"
#include "basics/GridCells.h"

// Restoration runs asked for on the command line: the words build a
// restoration list and "/G" starts a run of it; "/E" ends the program once
// the last of those runs has ended.
class CommandLineRuns {
 public:
  using StartRun = std::function<void(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug)>;

  explicit CommandLineRuns(StartRun startRun);

  // Handles the words in order: a start folder, "/D" (debug for the next run),
  // "/G" (run the list, then start a new one) and "/E". Case is ignored in options.
  void processCommandLine(const std::vector<std::string>& words);

  // Called when any run has ended; true when the program should end now.
  bool reduceThreadcount();

  int threadCount() const { return runsGoing; }
  bool exitWhenDone() const { return exitAfterRuns; }

 private:
  void resetRestorationList();

  StartRun startRun;
  TStringGrid restorationGrid;
  TStringGrid excludeGrid;
  int runsGoing = 0;
  bool exitAfterRuns = false;
};
