#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileApiSwitch.h"
#include "engine/FileSystem.h"
#include "engine/RunList.h"
#include "engine/RunOutcome.h"
#include "engine/TempNameCounter.h"
#include "basics/BlockingUiQueue.h"
#include "tests/support/RecordingProgress.h"

// A run list of rows written as texts: start folder, batch file, depth.
RunList runListOf(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& excludeFolders,
                  bool debug);

// Starts restoration runs with stand-ins for the program's pieces and plays
// the user-interface thread until they have ended.
class RunHarness {
 public:
  // Runs record their OEM/ANSI switches in fileApiCalls.
  explicit RunHarness(FileSystem& fileSystem);
  // Runs switch these file functions.
  RunHarness(FileSystem& fileSystem, FileApiSwitch& fileApis);

  // Starts a run; its progress view is returned and lives as long as the harness.
  RecordingProgress& start(const RunList& list);
  // Hands work to the user-interface thread, behind what waits there.
  void post(std::function<void()> work) { ui.post(std::move(work)); }
  // Plays the user-interface thread until every started run has ended.
  void waitForAll();
  // start + waitForAll.
  RecordingProgress& run(const RunList& list);

  // Called with each new progress view as the run creates it; may throw.
  std::function<void(RecordingProgress&)> prepareProgress;
  TempNameCounter tempCounter;
  std::vector<std::string> fileApiCalls;  // "OEM" / "ANSI", in order
  std::vector<RunOutcome> outcomes;       // of the runs that have ended, in order

 private:
  FileSystem& fileSystem;
  BlockingUiQueue ui;
  FileApiSwitch recordedFileApis;
  FileApiSwitch& fileApis;
  std::vector<std::unique_ptr<RecordingProgress>> progressViews;
  int runsStarted = 0;
};
