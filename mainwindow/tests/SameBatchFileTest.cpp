// Whichever way a run starts, the same list over the same tree gives the same
// batch file: "/G" on the command line, Go in the main window, tarvex-image.
#include <gtest/gtest.h>

#include "engine/tests/WorkTree.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"
#include "mainwindow/CommandLine.h"
#include "tests/support/RunHarness.h"

namespace {

// Keeps the lists of the runs the command line starts.
class StartedRuns final : public CommandLineHost {
 public:
  void startRun(const RunList& list, RunEnded) override { lists.push_back(list); }
  std::optional<std::string> insertList(const std::string& fileName) override { return "no " + fileName; }
  void ShowError(const std::string&) override {}
  void terminate(int) override {}

  std::vector<RunList> lists;
};

// The batch file a run of list writes over the worked example's tree.
std::optional<std::string> batchFileOf(const RunList& list) {
  MemoryFileSystem fs;
  buildWorkTree(fs);
  RunHarness harness(fs);
  harness.run(list);
  return fs.file("C:\\Work\\LFNRENEW.BAT");
}

TEST(SameBatchFile, FromTheCommandLineFromGoAndFromTarvexImage) {
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list{restoration, exclude};
  list.setUpGrids();
  StartedRuns host;
  TCommandLine commandLine{list, host};
  commandLine.processCommandLine({"C:\\Work", "/C=C:\\Work\\TEMP", "/D", "/G"});
  ASSERT_EQ(host.lists.size(), 1u);
  const std::optional<std::string> fromCommandLine = batchFileOf(host.lists[0]);

  // The user types the same list into the window and presses Go.
  list.resetRestorationList();
  restoration.SetRows(1, {"", "C:\\Work", defaultBatchFileText, allDepthText});
  exclude.SetRows(1, {"", "C:\\Work\\TEMP"});
  list.SetDebugFlag(true);
  const std::optional<std::string> fromGo = batchFileOf(list.runList(list.DebugFlag()));

  ScratchFolder scratch;
  FatImage image(scratch.Path() / "disk.img", 16);
  buildWorkTree(image);
  const std::string output = (scratch.Path() / "LFNRENEW.BAT").string();
  const ToolRun scan =
      tarvexImage({"scan", image.Path().string(), "C:\\Work", "--exclude", "C:\\Work\\TEMP", "--debug", "-o", output});
  ASSERT_EQ(scan.status, 0) << scan.err;

  EXPECT_EQ(fromCommandLine, workedExampleBatch());
  EXPECT_EQ(fromGo, workedExampleBatch());
  EXPECT_EQ(fileBytes(output), workedExampleBatch());
}

}  // namespace
