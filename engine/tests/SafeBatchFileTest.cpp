#include <algorithm>

#include "engine/Thread.h"

#include "engine/tests/WalkFixture.h"

namespace {

const std::string emptyWorkFile = batchFile({"echo Entering folder C:\\Work\\", "echo Leaving folder C:\\Work\\"}, "0");

// The temporary files a run left behind.
std::vector<std::string> temporaryFiles(const MemoryFileSystem& fs) {
  std::vector<std::string> left;
  for (const std::string& path : fs.filePaths()) {
    if (path.ends_with(".TMP")) left.push_back(path);
  }
  return left;
}

// Three rows over folders of long names; rows 1 and 3 had batch files before, row 2 had none.
class ThreeRows : public WalkTest {
 protected:
  ThreeRows() {
    for (const std::string folder : {"C:\\One", "C:\\Two", "C:\\Three"}) {
      auto& listing = fs.folder(folder).dots();
      for (int i = 0; i < 50; ++i)
        listing.file("Long name " + std::to_string(i) + ".txt", "LONGNA~" + std::to_string(i));
    }
    fs.putFile("C:\\One\\LFNRENEW.BAT", "an older batch file of one");
    fs.putFile("C:\\Three\\LFNRENEW.BAT", "an older batch file of three");
  }

  RecordingProgress& cancelAt(const std::string& event) {
    RecordingProgress& progress = harness.start(runListOf(
        {{"C:\\One", defaultBatch, "All"}, {"C:\\Two", defaultBatch, "All"}, {"C:\\Three", defaultBatch, "All"}}, {},
        false));
    progress.onEvent = [&progress, event](const std::string& happened) {
      if (happened == event) progress.stop->request();
    };
    harness.waitForAll();
    return progress;
  }
};

TEST_F(ThreeRows, CancelDuringTheFirstRowLeavesEveryEarlierFileAsItWas) {
  const RecordingProgress& progress = cancelAt("LongFilenamesFound 20");
  EXPECT_EQ(fs.file("C:\\One\\LFNRENEW.BAT"), "an older batch file of one");
  EXPECT_FALSE(fs.file("C:\\Two\\LFNRENEW.BAT"));
  EXPECT_EQ(fs.file("C:\\Three\\LFNRENEW.BAT"), "an older batch file of three");
  EXPECT_EQ(temporaryFiles(fs), std::vector<std::string>{});
  EXPECT_EQ(harness.outcomes, std::vector<RunOutcome>{RunOutcome::stopped});
  EXPECT_TRUE(progress.eventsStartingWith("rowFailed").empty());
}

TEST_F(ThreeRows, CancelDuringTheSecondRowKeepsTheFirstRowsNewFileAndLeavesTheOthers) {
  cancelAt("LongFilenamesFound 70");
  EXPECT_TRUE(fs.file("C:\\One\\LFNRENEW.BAT")->ends_with("echo 50 long filename(s) restored\r\npause\r\n:END\r\n"));
  EXPECT_FALSE(fs.file("C:\\Two\\LFNRENEW.BAT"));
  EXPECT_EQ(fs.file("C:\\Three\\LFNRENEW.BAT"), "an older batch file of three");
  EXPECT_EQ(temporaryFiles(fs), std::vector<std::string>{});
}

TEST_F(WalkTest, ARowThatFailsLeavesTheEarlierFileAsItWas) {
  struct Case {
    std::string name;
    std::function<void(MemoryFileSystem&)> inject;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"write", [](MemoryFileSystem& tree) { tree.failWrite("C:\\Work\\LFNRENEW.BAT", 100, errorDiskFull); },
       "couldn't write file"},
      {"close", [](MemoryFileSystem& tree) { tree.failClose("C:\\Work\\LFNRENEW.BAT", errorDiskFull); },
       "couldn't write file"},
      {"put in place", [](MemoryFileSystem& tree) { tree.failReplace("C:\\Work\\LFNRENEW.BAT", 32); },
       "couldn't write file"},
      {"folder gone",
       [](MemoryFileSystem& tree) { tree.folder("C:\\Work\\Gone folder").failListings({errorPathNotFound}); },
       "folder not found"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem tree;
    tree.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT").folder("Gone folder", "GONEFO~1");
    tree.folder("C:\\Work\\Gone folder").dots();
    tree.putFile("C:\\Work\\LFNRENEW.BAT", "the earlier batch file", faHidden);
    c.inject(tree);
    RunHarness runner(tree);
    const RecordingProgress& progress = runner.run(runListOf({{"C:\\Work", defaultBatch, "All"}}, {}, false));
    EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
              std::vector<std::string>{"rowFailed 1 [Error - " + c.failure + "]"})
        << c.name;
    EXPECT_EQ(tree.file("C:\\Work\\LFNRENEW.BAT"), "the earlier batch file") << c.name;
    std::uint32_t attributes = 0;
    EXPECT_TRUE(tree.fileAttributes("C:\\Work\\LFNRENEW.BAT", attributes) && attributes == faHidden) << c.name;
    EXPECT_EQ(temporaryFiles(tree), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(tree.openFiles(), 0) << c.name;
  }
}

TEST(BatchFileReplace, AReadOnlyHiddenOrSystemBatchFileIsReplacedByANormalOneAndKeptOnCancel) {
  for (const std::uint32_t earlier : {faHidden, faSysFile, faReadOnly, faReadOnly | faHidden | faSysFile}) {
    for (const bool cancel : {false, true}) {
      MemoryFileSystem fs;
      fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT");
      fs.putFile("C:\\Work\\LFNRENEW.BAT", "older", earlier);
      RunHarness harness(fs);
      RecordingProgress& progress = harness.start(runListOf({{"C:\\Work", defaultBatch, "All"}}, {}, false));
      progress.onEvent = [&progress, cancel](const std::string& event) {
        if (cancel && event == "LongFilenamesFound 1") progress.stop->request();
      };
      harness.waitForAll();
      std::uint32_t attributes = 0;
      ASSERT_TRUE(fs.fileAttributes("C:\\Work\\LFNRENEW.BAT", attributes));
      EXPECT_EQ(attributes, cancel ? earlier : 0) << earlier << cancel;
      EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT") == "older", cancel) << earlier << cancel;
      EXPECT_EQ(progress.eventsStartingWith("rowFailed"), std::vector<std::string>{}) << earlier << cancel;
      EXPECT_EQ(temporaryFiles(fs), std::vector<std::string>{}) << earlier << cancel;
    }
  }
}

TEST_F(WalkTest, AFolderOfTheBatchFilesNameIsNotReplaced) {
  fs.folder("C:\\Work").dots();
  fs.folder("C:\\Work\\LFNRENEW.BAT");
  fs.putFile("C:\\Work\\LFNRENEW.BAT", "", faDirectory);
  const RecordingProgress& progress = run({{"C:\\Work", defaultBatch, "All"}});
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - couldn't open file]"});
  EXPECT_EQ(temporaryFiles(fs), std::vector<std::string>{});
}

// The batch file may lie in its own tree; where there was none, an empty file
// stands in for it while the tree is walked, and goes again with a cancel.
TEST_F(WalkTest, TheBatchFilesOwnNameExistsWhileTheTreeIsWalkedAndGoesWithACancel) {
  fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT");
  std::vector<std::optional<std::string>> duringTheWalk;
  RecordingProgress& progress =
      harness.start(runListOf({{"C:\\Work", "C:\\Work\\Restore work.bat", "All"}}, {}, false));
  progress.onEvent = [&](const std::string& event) {
    if (event != "LongFilenamesFound 1") return;
    duringTheWalk.push_back(fs.file("C:\\Work\\Restore work.bat"));
    progress.stop->request();
  };
  harness.waitForAll();
  EXPECT_EQ(duringTheWalk, std::vector<std::optional<std::string>>{""});
  EXPECT_FALSE(fs.file("C:\\Work\\Restore work.bat"));
  EXPECT_EQ(temporaryFiles(fs), std::vector<std::string>{});
}

}  // namespace
