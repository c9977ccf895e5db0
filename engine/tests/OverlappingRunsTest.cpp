#include <gtest/gtest.h>

#include <set>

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
    harness.start(runListOf(
                      {{"C:\\Run" + std::to_string(run), "(LFNrenew.bat in start folder)", "All"}}, {}, false));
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

}  // namespace
