#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "engine/tests/BatchText.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RunHarness.h"

namespace {

// Every temporary name a batch file uses, with the folder it is used in.
std::vector<std::string> tempNamesIn(const std::string& file) {
  std::vector<std::string> names;
  for (std::size_t at = file.find("ren \""); at != std::string::npos; at = file.find("ren \"", at + 1)) {
    const std::size_t second = file.find("\" \"", at) + 3;
    const std::string target = file.substr(second, file.find('"', second) - second);
    if (target.starts_with("LFN") && target.size() == 8) names.push_back(target);
  }
  return names;
}

TEST(OverlappingRuns, ShareTheTempCounterWithoutHandingOutANameTwice) {
  constexpr int runs = 4;
  constexpr int filesPerFolder = 300;
  MemoryFileSystem fs;
  for (int run = 0; run < runs; ++run) {
    auto& folder = fs.folder("C:\\Run" + std::to_string(run)).dots();
    for (int i = 0; i < filesPerFolder; ++i) {
      folder.file("Long file name " + std::to_string(i) + ".txt", "LONGFI~" + std::to_string(i));
    }
  }
  RunHarness harness(fs);
  for (int run = 0; run < runs; ++run) {
    harness.start(runListOf({{"C:\\Run" + std::to_string(run), "(LFNrenew.bat in start folder)", "All"}}, {}, false));
  }
  harness.waitForAll();

  std::set<std::string> distinct;
  std::size_t total = 0;
  for (int run = 0; run < runs; ++run) {
    const auto file = fs.file("C:\\Run" + std::to_string(run) + "\\LFNRENEW.BAT");
    ASSERT_TRUE(file);
    const auto names = tempNamesIn(*file);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(filesPerFolder));
    total += names.size();
    distinct.insert(names.begin(), names.end());
  }
  EXPECT_EQ(distinct.size(), total);
  EXPECT_EQ(*distinct.rbegin(), "LFN0" + std::to_string(runs * filesPerFolder - 1));
  // OEM from the first start until the last run has ended.
  EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "OEM", "OEM", "OEM", "ANSI"}));
}

// A window and its run share only their stop state: a Cancel from any thread,
// before the run's end, racing it or after the run is freed, reaches nothing freed.
TEST(OverlappingRuns, CancelInAnyOrderWithTheirEndsReachesOnlyTheSharedStopState) {
  constexpr int runs = 12;
  MemoryFileSystem fs;
  for (int run = 0; run < runs; ++run) {
    auto& folder = fs.folder("C:\\Run" + std::to_string(run)).dots();
    for (int i = 0; i < 50; ++i)
      folder.file("Long file name " + std::to_string(i) + ".txt", "LONGFI~" + std::to_string(i));
  }
  RunHarness harness(fs);
  std::vector<RecordingProgress*> windows;
  for (int run = 0; run < runs; ++run) {
    windows.push_back(&harness.start(
        runListOf({{"C:\\Run" + std::to_string(run), "(LFNrenew.bat in start folder)", "All"}}, {}, false)));
  }
  // Every other window is cancelled from a thread of its own, again and again, while the runs end.
  std::atomic<bool> runsEnded{false};
  std::thread canceller([&] {
    do {
      for (std::size_t window = 0; window < windows.size(); window += 2) windows[window]->stop->request();
    } while (!runsEnded.load());
  });
  windows[1]->pressButton();  // on the user-interface thread, before any of them can have ended
  harness.waitForAll();
  runsEnded.store(true);
  canceller.join();

  ASSERT_EQ(harness.outcomes.size(), static_cast<std::size_t>(runs));
  for (int run = 0; run < runs; ++run) {
    RecordingProgress& window = *windows[static_cast<std::size_t>(run)];
    EXPECT_TRUE(window.stop->Ended()) << run;
    EXPECT_EQ(window.events.back(), "SetToOk") << run;
    // After the run is freed, Cancel and close still find the stop state.
    window.stop->request();
    window.pressButton();
    EXPECT_EQ(window.events.back(), "Closed") << run;
    const auto file = fs.file("C:\\Run" + std::to_string(run) + "\\LFNRENEW.BAT");
    if (run == 1) {
      EXPECT_FALSE(file);
    } else if (run % 2 == 0) {
      // A cancelled run leaves no file; one that finished first keeps its whole file.
      if (file) {
        EXPECT_NE(file->find("echo 50 long filename(s) restored"), std::string::npos) << run;
      }
    } else {
      EXPECT_TRUE(file) << run;
    }
  }
}

}  // namespace
