#include "engine/Thread.h"
#include "engine/tests/WalkFixture.h"
#include "tests/support/ForwardingFileSystem.h"

namespace {

constexpr std::uint32_t accessDenied = 5;

const std::string emptyWorkFile = batchFile({"echo Entering folder C:\\Work\\", "echo Leaving folder C:\\Work\\"}, "0");

TEST_F(WalkTest, AMissingStartFolderWithTheBatchFileElsewhereFailsTheRowAndDeletesTheFile) {
  fs.folder("D:\\Out");
  fs.folder("C:\\Work").dots();
  const RecordingProgress& progress =
      run({{"C:\\Gone", "D:\\Out\\gone.bat", "All"}, {"C:\\Work", defaultBatch, "All"}});
  EXPECT_FALSE(fs.file("D:\\Out\\gone.bat"));
  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"), emptyWorkFile);
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - folder not found]"});
  EXPECT_EQ(progress.events.end()[-2], "doneWithFailures [Error - folder not found]");
}

// A folder the user may not read, a drive that stops answering: its names
// are not saved, which the row says as it says it of names a DOS box cannot
// take; the batch file is written for the rest.
TEST_F(WalkTest, AFolderThatCannotBeReadFailsTheRowAndTheBatchFileKeepsTheRest) {
  fs.folder("C:\\Work").dots().folder("Secret", "").file("Long name.txt", "LONGNA~1.TXT");
  fs.folder("C:\\Work\\Secret")
      .dots()
      .file("Hidden away.txt", "HIDDEN~1.TXT")
      .failListings({accessDenied, accessDenied});
  const RecordingProgress& progress = run({{"C:\\Work", defaultBatch, "All"}});
  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"),
            batchFile({"echo Entering folder C:\\Work\\", "ren \"LONGNA~1.TXT\" \"LFN00000\"",
                       "ren \"LFN00000\" \"Long name.txt\"", "echo Entering folder C:\\Work\\Secret\\",
                       "echo Leaving folder C:\\Work\\Secret\\", "echo Leaving folder C:\\Work\\"},
                      "1"));
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - 1 folder(s) not read]"});
  ASSERT_EQ(progress.failures.size(), 1u);
  EXPECT_EQ(failureDetails(progress.failures),
            "Row 1: C:\\Work\\LFNRENEW.BAT - 1 folder(s) not read, none of the names in them are saved:\n"
            "    C:\\Work\\Secret\\ (error 5)");
}

TEST_F(WalkTest, AnEmptyRootFolderIsNoFailure) {
  fs.folder("C:\\").failListings({errorFileNotFound, errorFileNotFound});
  const RecordingProgress& progress = run({{"C:\\", defaultBatch, "All"}});
  EXPECT_EQ(fs.file("C:\\LFNRENEW.BAT"), batchFile({"echo Entering folder C:\\", "echo Leaving folder C:\\"}, "0"));
  EXPECT_EQ(progress.events.end()[-2], "doneSuccessfully");
}

TEST_F(WalkTest, AFolderThatVanishesBetweenThePassesFailsTheRow) {
  fs.folder("C:\\Work").dots().folder("Sub folder", "SUBFOL~1").failListings({0, errorPathNotFound});
  fs.folder("C:\\Work\\Sub folder").dots();
  const RecordingProgress& progress = run({{"C:\\Work", defaultBatch, "All"}});
  EXPECT_FALSE(fs.file("C:\\Work\\LFNRENEW.BAT"));
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - folder not found]"});
}

TEST_F(WalkTest, ABatchFileThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  fs.folder("C:\\Work").dots();
  const RecordingProgress& progress = run({{"C:\\Gone", defaultBatch, "All"}, {"C:\\Work", defaultBatch, "All"}});
  EXPECT_EQ(progress.events,
            (std::vector<std::string>{"Show", "SetToCancel", "SavingOutputTo C:\\Gone\\LFNRENEW.BAT",
                                      "rowFailed 1 [Error - couldn't open file]", "SetToOk",
                                      "SavingOutputTo C:\\Work\\LFNRENEW.BAT", "ProcessingDirectory C:\\Work\\",
                                      "doneWithFailures [Error - couldn't open file]", "SetToOk"}));
  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"), emptyWorkFile);
}

TEST_F(WalkTest, WriteAndCloseFailuresDeleteThePartialFileAndTheRunGoesOn) {
  struct Case {
    std::string name;
    std::function<void(MemoryFileSystem&)> inject;
  };
  const std::vector<Case> cases = {
      {"write at close", [](MemoryFileSystem& tree) { tree.failWrite("C:\\Big\\LFNRENEW.BAT", 100, errorDiskFull); }},
      {"write during walk",
       [](MemoryFileSystem& tree) { tree.failWrite("C:\\Big\\LFNRENEW.BAT", 70000, errorDiskFull); }},
      {"close", [](MemoryFileSystem& tree) { tree.failClose("C:\\Big\\LFNRENEW.BAT", errorDiskFull); }},
  };
  for (const Case& c : cases) {
    MemoryFileSystem tree;
    auto& big = tree.folder("C:\\Big").dots();
    for (int i = 0; i < 2000; ++i) big.file("Long file name " + std::to_string(i) + ".txt", "LF" + std::to_string(i));
    tree.folder("C:\\Work").dots();
    c.inject(tree);
    RunHarness runner(tree);
    const RecordingProgress& progress =
        runner.run(runListOf({{"C:\\Big", defaultBatch, "All"}, {"C:\\Work", defaultBatch, "All"}}, {}, false));
    EXPECT_FALSE(tree.file("C:\\Big\\LFNRENEW.BAT")) << c.name;
    EXPECT_EQ(tree.file("C:\\Work\\LFNRENEW.BAT"), emptyWorkFile) << c.name;
    EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
              std::vector<std::string>{"rowFailed 1 [Error - couldn't write file]"})
        << c.name;
    EXPECT_EQ(progress.events.end()[-2], "doneWithFailures [Error - couldn't write file]") << c.name;
    EXPECT_EQ(tree.openFiles(), 0) << c.name;
  }
}

TEST(RowEnd, AFileThatCannotBeDeletedIsReportedNotHiddenBehindSuccess) {
  for (const bool writeFails : {false, true}) {
    MemoryFileSystem tree;
    tree.folder("D:\\Out");
    tree.failDelete("D:\\Out\\gone.bat", accessDenied);
    if (writeFails) tree.failWrite("D:\\Out\\gone.bat", 10, errorDiskFull);
    RunHarness runner(tree);
    const RecordingProgress& progress = runner.run(runListOf({{"C:\\Gone", "D:\\Out\\gone.bat", "All"}}, {}, false));
    EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
              std::vector<std::string>{"rowFailed 1 [Error - couldn't delete file]"})
        << writeFails;
  }
}

TEST_F(WalkTest, AFolderHoldingEveryTemporaryNameFailsTheRowOnceEachWasTried) {
  auto& crowded = fs.folder("C:\\Crowded").dots();
  for (int i = 0; i < TempNameCounter::cycle; ++i) crowded.file(tempNameFor(i));
  crowded.file("Long name.txt", "LONGNA~1.TXT");
  fs.folder("C:\\Work").dots();
  const RecordingProgress& progress = run({{"C:\\Crowded", defaultBatch, "All"}, {"C:\\Work", defaultBatch, "All"}});
  EXPECT_FALSE(fs.file("C:\\Crowded\\LFNRENEW.BAT"));
  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"), emptyWorkFile);
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - no free temporary name]"});
}

TEST_F(WalkTest, SeveralFailedRowsAreCountedAtTheEnd) {
  fs.folder("D:\\Out");
  const RecordingProgress& progress = run({{"C:\\Gone", defaultBatch, "All"}, {"C:\\Gone", "D:\\Out\\x.bat", "All"}});
  EXPECT_EQ(progress.events.end()[-2], "doneWithFailures [2 rows failed]");
  EXPECT_EQ(harness.outcomes, std::vector<RunOutcome>{RunOutcome::rowsFailed});
}

// A file system whose listings fail in a way the engine does not expect.
class BrokenFileSystem final : public ForwardingFileSystem {
 public:
  explicit BrokenFileSystem(MemoryFileSystem& files) : ForwardingFileSystem(files) {}
  std::unique_ptr<FileSearch> findFirst(const std::string&, FindData&, std::uint32_t&) override {
    throw std::runtime_error("listing broke");
  }
};

TEST(RunEnd, AnUnexpectedErrorEndsTheRunVisiblyAndCleanly) {
  MemoryFileSystem files;
  BrokenFileSystem broken(files);
  files.folder("C:\\Work");
  RunHarness harness(broken);
  const RecordingProgress& progress = harness.run(runListOf({{"C:\\Work", defaultBatch, "All"}}, {}, false));
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - unexpected error]"});
  EXPECT_EQ(progress.events.end()[-2], "doneWithFailures [Error - unexpected error]");
  EXPECT_EQ(progress.events.back(), "SetToOk");
  EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "ANSI"}));
  EXPECT_EQ(files.openFiles(), 0);
  EXPECT_FALSE(files.file("C:\\Work\\LFNRENEW.BAT"));
}

TEST(RunEnd, AnErrorOutsideARowStillEndsTheRunAndSaysSo) {
  MemoryFileSystem fs;
  fs.folder("C:\\Work").dots();
  RunHarness harness(fs);
  RecordingProgress& progress = harness.start(runListOf({{"C:\\Work", defaultBatch, "All"}}, {}, false));
  progress.onEvent = [](const std::string& event) {
    if (event.starts_with("SavingOutputTo")) throw std::runtime_error("window broke");
  };
  harness.waitForAll();
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - unexpected error]"});
  EXPECT_EQ(harness.outcomes, std::vector<RunOutcome>{RunOutcome::rowsFailed});
  EXPECT_EQ(progress.events.back(), "SetToOk");
  EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "ANSI"}));
  EXPECT_FALSE(fs.file("C:\\Work\\LFNRENEW.BAT"));
}

TEST(RunStart, AFailureWhileARunStartsReachesTheCallerAndGivesBackTheFileFunctions) {
  struct Case {
    std::string failingStep;  // "create" for the window itself, else the event that throws
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"create", {}},
      {"Show", {"Show", "rowFailed 0 [Error - unexpected error]", "SetToOk"}},
      {"SetToCancel", {"Show", "SetToCancel", "rowFailed 0 [Error - unexpected error]", "SetToOk"}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.folder("C:\\Work").dots();
    RunHarness harness(fs);
    RecordingProgress* failed = nullptr;
    harness.prepareProgress = [&c, &failed](RecordingProgress& progress) {
      failed = &progress;
      if (c.failingStep == "create") throw std::runtime_error("no window");
      progress.onEvent = [&c](const std::string& event) {
        if (event == c.failingStep) throw std::runtime_error("no window");
      };
    };
    const RunList list = runListOf({{"C:\\Work", defaultBatch, "All"}}, {}, false);
    EXPECT_THROW(harness.start(list), std::runtime_error) << c.failingStep;
    harness.prepareProgress = nullptr;
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->events, c.events) << c.failingStep;
    // No Cancel can reach the run that never started.
    EXPECT_TRUE(!failed->stop || failed->stop->Ended()) << c.failingStep;
    EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "ANSI"})) << c.failingStep;
    EXPECT_FALSE(fs.file("C:\\Work\\LFNRENEW.BAT")) << c.failingStep;
    harness.run(list);
    EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "ANSI", "OEM", "ANSI"})) << c.failingStep;
  }
}

TEST(RowEnd, TheFirstReasonARowFailedStandsWhenClosingFailsAfterIt) {
  struct Case {
    std::string name;
    std::vector<std::string> row;
    std::string cancelAt;  // the event at which Cancel is pressed, if any
    std::vector<std::string> failures;
  };
  const std::vector<Case> cases = {
      {"cancelled", {"C:\\Work", "D:\\Out\\work.bat", "All"}, "ProcessingDirectory C:\\Work\\", {}},
      {"folder not found", {"C:\\Gone", "D:\\Out\\work.bat", "All"}, "", {"rowFailed 1 [Error - folder not found]"}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT");
    fs.folder("D:\\Out");
    fs.failClose("D:\\Out\\work.bat", errorDiskFull);
    RunHarness harness(fs);
    RecordingProgress& progress = harness.start(runListOf({c.row}, {}, false));
    progress.onEvent = [&progress, &c](const std::string& event) {
      if (event == c.cancelAt) progress.stop->request();
    };
    harness.waitForAll();
    EXPECT_EQ(progress.eventsStartingWith("rowFailed"), c.failures) << c.name;
    EXPECT_FALSE(fs.file("D:\\Out\\work.bat")) << c.name;
  }
}

TEST(RunEnd, ACancelPressedRightAfterTheFinalTextFindsTheButtonAtOk) {
  for (const std::string start : {"C:\\Work", "C:\\Gone"}) {
    MemoryFileSystem fs;
    fs.folder("C:\\Work").dots();
    RunHarness harness(fs);
    RecordingProgress& progress = harness.start(runListOf({{start, defaultBatch, "All"}}, {}, false));
    progress.onEvent = [&](const std::string& event) {
      if (event.starts_with("done")) harness.post([&progress] { progress.pressButton(); });
    };
    harness.waitForAll();
    EXPECT_EQ(std::vector<std::string>(progress.events.end() - 2, progress.events.end()),
              (std::vector<std::string>{"SetToOk", "Closed"}))
        << start;
  }
}

}  // namespace
