/*
 * Starts each run with its own progress view and an environment of callbacks into the harness,
 * then waits by comparing the outcomes received with the runs started. Runs hold references to
 * harness members, so the harness must live until they have ended.
 */
#include "tests/support/RunHarness.h"

#include "engine/Thread.h"

// recordedFileApis is not constructed yet at this point; the other constructor only binds a
// reference to it, which is allowed.
RunHarness::RunHarness(FileSystem& fileSystem) : RunHarness(fileSystem, recordedFileApis) {}

RunHarness::RunHarness(FileSystem& fileSystem, FileApiSwitch& fileApis)
    : fileSystem(fileSystem),
      recordedFileApis([this] { fileApiCalls.push_back("OEM"); }, [this] { fileApiCalls.push_back("ANSI"); }),
      fileApis(fileApis) {}

RunList runListOf(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& excludeFolders,
                  bool debug) {
  RunList list{.rows = {}, .excludeFolders = excludeFolders, .debug = debug};
  // A row with fewer than three texts throws std::out_of_range; texts beyond the third are
  // ignored.
  for (const std::vector<std::string>& texts : rows) list.rows.push_back({texts.at(0), texts.at(1), texts.at(2)});
  return list;
}

RecordingProgress& RunHarness::start(const RunList& list) {
  // Held by pointer so that the view keeps its address, which the callback below captures, when
  // the vector grows.
  RecordingProgress& progress = *progressViews.emplace_back(std::make_unique<RecordingProgress>());
  const RunEnvironment environment{ui,
                                   fileSystem,
                                   fileApis,
                                   tempCounter,
                                   [this, &progress]() -> ProgressView& {
                                     if (prepareProgress) prepareProgress(progress);
                                     return progress;
                                   },
                                   [this](RunOutcome outcome) { outcomes.push_back(outcome); }};
  ProcessingThread::start(list, environment);
  ++runsStarted;
  return progress;
}

void RunHarness::waitForAll() {
  ui.runUntil([this] { return static_cast<int>(outcomes.size()) == runsStarted; });
}

RecordingProgress& RunHarness::run(const RunList& list) {
  RecordingProgress& progress = start(list);
  waitForAll();
  return progress;
}
