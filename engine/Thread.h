#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basics/TThread.h"
#include "engine/RowFailure.h"
#include "engine/RunEnvironment.h"
#include "engine/RunList.h"
#include "engine/RunStop.h"
#include "engine/TreeWalk.h"

// One restoration run: walks the tree of every row of its list on a worker
// thread and writes one batch file per row. It shows its own progress window
// and frees itself when it has ended.
class ProcessingThread final : public TThread, private WalkSink {
 public:
  // User-interface thread. Takes the list, shows the progress window and
  // starts the worker.
  static void start(RunList list, const RunEnvironment& environment);

 protected:
  void Execute() override;

 private:
  ProcessingThread(RunList list, const RunEnvironment& environment);

  void threadDone();
  void reportFailure(const RowFailure& failure);
  // The walk's updates, each handed to the window while the worker waits.
  void showOutputFile(const std::string& batchFileName) override;
  void showFolder(const std::string& folder) override;
  void showCount(std::int32_t filesFound) override;

  RunEnvironment environment;
  std::optional<FileApiSwitch::RunScope> oemFileApis;
  ProgressView* progress = nullptr;
  std::vector<RunRow> rows;
  std::shared_ptr<RunStop> stop = std::make_shared<RunStop>();
  TreeWalk walk;
  bool finalTextShown = false;  // with OK; user-interface thread only
  bool completed = false;       // every row was handled; set by the worker before it ends
  std::vector<RowFailure> failures;
};
