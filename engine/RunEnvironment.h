#pragma once

#include <functional>

#include "engine/FileApiSwitch.h"
#include "engine/FileSystem.h"
#include "engine/ProgressView.h"
#include "engine/RunOutcome.h"
#include "engine/TempNameCounter.h"
#include "basics/UiThreadQueue.h"

// What a restoration run works with besides its list: the program's own
// pieces in the product, stand-ins in tests.
struct RunEnvironment {
  UiThreadQueue& ui;
  FileSystem& fileSystem;
  FileApiSwitch& fileApis;
  TempNameCounter& tempCounter;
  // Creates the run's progress window, which outlives the run.
  std::function<ProgressView&()> createProgress;
  // Told on the user-interface thread how the run ended, once it has (may be empty).
  std::function<void(RunOutcome)> reduceThreadcount;
};
