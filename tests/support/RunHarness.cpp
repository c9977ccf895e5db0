#include "tests/support/RunHarness.h"

#include "engine/Thread.h"

RunHarness::RunHarness(FileSystem& fileSystem) : RunHarness(fileSystem, recordedFileApis) {}

RunHarness::RunHarness(FileSystem& fileSystem, FileApiSwitch& fileApis)
    : fileSystem(fileSystem),
      recordedFileApis([this] { fileApiCalls.push_back("OEM"); }, [this] { fileApiCalls.push_back("ANSI"); }),
      fileApis(fileApis) {}

RecordingProgress& RunHarness::start(const TableCells& restorationGrid,
                                     const TableCells& excludeGrid, bool debug) {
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
  ProcessingThread::start(restorationGrid, excludeGrid, debug, environment);
  ++runsStarted;
  return progress;
}

void RunHarness::waitForAll() {
  ui.runUntil([this] { return static_cast<int>(outcomes.size()) == runsStarted; });
}

RecordingProgress& RunHarness::run(const TableCells& restorationGrid, const TableCells& excludeGrid,
                                   bool debug) {
  RecordingProgress& progress = start(restorationGrid, excludeGrid, debug);
  waitForAll();
  return progress;
}
