#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/RunList.h"
#include "engine/RunOutcome.h"
#include "mainwindow/RestorationList.h"

// What the command line asks of the program beyond the restoration list.
class CommandLineHost {
 public:
  using RunEnded = std::function<void(RunOutcome)>;

  virtual ~CommandLineHost() = default;
  // Starts a restoration run over the list. onEnded runs on the user-interface thread once the run has ended;
  // a run that cannot start throws instead and never calls it.
  virtual void startRun(const RunList& list, RunEnded onEnded) = 0;
  // Reads a list file in insert mode without any question: its rows below the
  // current row, its excluded folders below the current exclude row, its debug
  // flag into the list. The text of the failure, if it failed.
  virtual std::optional<std::string> insertList(const std::string& fileName) = 0;
  // Shows a failure in an error box; the command line then goes on.
  virtual void ShowError(const std::string& text) = 0;
  // Ends the program without asking anything.
  virtual void terminate(int exitStatus) = 0;
};

// The program's exit status: how the runs started by "/G" went.
enum TExitStatus : int {
  exitAllWritten = 0,  // every row of every such run wrote its batch file (or none was started)
  // A row of such a run wrote no batch file (an empty cell skips a row too),
  // or kept it without some names; or a "/L=" list could not be read.
  exitRowsFailed = 1,
  exitRunStopped = 2,  // such a run was stopped before it finished, and nothing failed
};

// The command line: its words build restoration lists in the grids, start
// runs of them ("/G") and end the program once those runs are done ("/E").
class TCommandLine {
 public:
  TCommandLine(TRestorationList& list, CommandLineHost& host) : list(list), host(host) {}
  TCommandLine(const TCommandLine&) = delete;
  TCommandLine& operator=(const TCommandLine&) = delete;

  // Starts from the default list and handles the words from first to last.
  void processCommandLine(const std::vector<std::string>& words);

  // Runs started by "/G" that have not yet ended.
  int threadCount() const { return runsGoing; }
  bool exitWhenDone() const { return exitAfterRuns; }
  TExitStatus exitStatus() const { return status; }

 private:
  void handleWord(const std::string& word, bool& commandLineDebug);
  void appendRow();
  void addExcludedFolder(const std::string& folder);
  void insertList(const std::string& fileName);
  void startCountedRun(bool debug);
  void applyDepthOption(const std::string& text);
  // The end of a run this object started; runs started otherwise never come here.
  void reduceThreadcount(RunOutcome outcome);

  TRestorationList& list;
  CommandLineHost& host;
  int runsGoing = 0;
  bool exitAfterRuns = false;
  bool runRequested = false;
  bool handlingWords = false;
  TExitStatus status = exitAllWritten;
};
