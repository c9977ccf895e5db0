#include "engine/tests/WalkFixture.h"
#include "tests/support/ForwardingFileSystem.h"

namespace {

constexpr std::uint32_t hidden = 0x02;
constexpr std::uint32_t system = 0x04;
constexpr std::uint32_t readOnly = 0x01;
constexpr std::uint32_t volumeLabel = 0x08;

TEST_F(WalkTest, AnEmptyStartFolderGivesHeaderEnteringLeavingAndCountZero) {
  fs.folder("C:\\Empty").dots();
  EXPECT_EQ(runOne("C:\\Empty"),
            batchFile({"echo Entering folder C:\\Empty\\", "echo Leaving folder C:\\Empty\\"}, "0"));
}

TEST_F(WalkTest, StartFolderWithOrWithoutBackslashGivesTheSameFile) {
  fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT");
  const std::string expected = batchFile({"echo Entering folder C:\\Work\\", "ren \"LONGNA~1.TXT\" \"LFN00000\"",
                                          "ren \"LFN00000\" \"Long name.txt\"", "echo Leaving folder C:\\Work\\"},
                                         "1");
  EXPECT_EQ(runOne("C:\\Work"), expected);
  harness.tempCounter.next();  // the second run would otherwise take LFN00001
  fs.putFile("C:\\Work\\LFNRENEW.BAT", "");
  MemoryFileSystem again;
  again.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT");
  RunHarness second(again);
  second.run(runListOf({{"C:\\Work\\", defaultBatch, "All"}}, {}, false));
  EXPECT_EQ(again.file("C:\\Work\\LFNRENEW.BAT"), expected);
}

TEST_F(WalkTest, DefaultBatchTextCountsOnlyInItsExactCase) {
  fs.folder("C:\\Work").dots();
  const RecordingProgress& progress = run({{"C:\\Work", "(lfnrenew.bat in start folder)", "All"}});
  EXPECT_EQ(progress.eventsStartingWith("SavingOutputTo"),
            std::vector<std::string>{"SavingOutputTo (lfnrenew.bat in start folder)"});
  EXPECT_FALSE(fs.file("C:\\Work\\LFNRENEW.BAT"));
}

TEST_F(WalkTest, ABatchPathIsUsedAsItStands) {
  fs.folder("C:\\Work").dots();
  fs.folder("D:\\Out");
  run({{"C:\\Work", "D:\\Out\\restore work.bat", "None"}});
  EXPECT_EQ(fs.file("D:\\Out\\restore work.bat"),
            batchFile({"echo Entering folder C:\\Work\\", "echo Leaving folder C:\\Work\\"}, "0"));
}

// C:\D holds Level 1 (LEVEL1~1), which holds Level 2, and so on to Level 4.
void buildLevels(MemoryFileSystem& fs) {
  std::string path = "C:\\D";
  for (int level = 1; level <= 4; ++level) {
    const std::string name = "Level " + std::to_string(level);
    fs.folder(path).dots().folder(name, "LEVEL" + std::to_string(level) + "~1");
    path += "\\" + name;
  }
  fs.folder(path).dots();
}

TEST_F(WalkTest, DepthTextDecidesHowDeepFoldersAreEntered) {
  struct Case {
    std::string depth;
    int foldersEntered;
  };
  const std::vector<Case> cases = {{"None", 1},    {"Up to 1", 2}, {"Up to 2", 3}, {"All", 5},
                                   {"Up to 0", 1}, {"all", 1},     {"Maybe", 1},   {"Up to x", 1}};
  for (const Case& c : cases) {
    MemoryFileSystem tree;
    buildLevels(tree);
    RunHarness runner(tree);
    runner.run(runListOf({{"C:\\D", defaultBatch, c.depth}}, {}, false));
    const auto file = tree.file("C:\\D\\LFNRENEW.BAT");
    EXPECT_EQ(linesStartingWith(file, "echo Entering").size(), static_cast<std::size_t>(c.foldersEntered)) << c.depth;
    // The deepest folder entered still renames the folder below it.
    EXPECT_EQ(linesStartingWith(file, "echo " + std::to_string(std::min(c.foldersEntered, 4))).size(), 1u) << c.depth;
  }
}

TEST_F(WalkTest, AnUnknownDepthTextAfterAnAllRowStillProcessesTheStartFolderOnly) {
  buildLevels(fs);
  fs.folder("C:\\E").dots().folder("Sub folder", "SUBFOL~1");
  fs.folder("C:\\E\\Sub folder").dots();
  run({{"C:\\D", defaultBatch, "All"}, {"C:\\E", defaultBatch, "?"}});
  EXPECT_EQ(linesStartingWith(fs.file("C:\\E\\LFNRENEW.BAT"), "echo Entering"),
            std::vector<std::string>{"echo Entering folder C:\\E\\"});
}

TEST_F(WalkTest, AllStops254LevelsBelowTheStartFolder) {
  std::string path = "C:\\Deep";
  for (int level = 1; level <= 260; ++level) {
    fs.folder(path).dots().folder("d");
    path += "\\d";
  }
  fs.folder(path).dots();
  const auto entering = linesStartingWith(runOne("C:\\Deep"), "echo Entering");
  ASSERT_EQ(entering.size(), 255u);
  EXPECT_EQ(std::count(entering.back().begin(), entering.back().end(), '\\'), 2 + 254);
}

TEST_F(WalkTest, ExclusionIgnoresCaseAndNeedsTheWholePath) {
  fs.folder("C:\\Work")
      .dots()
      .folder("Temp files", "TEMPFI~1")
      .folder("TEMP")
      .folder("TEMPLATES")
      .folder("Zeta folder", "ZETAFO~1");
  fs.folder("C:\\Work\\Temp files").dots().file("Inside temp.txt", "INSIDE~1.TXT");
  fs.folder("C:\\Work\\TEMP").dots().file("Skipped file.txt", "SKIPPE~1.TXT");
  fs.folder("C:\\Work\\TEMPLATES").dots();
  fs.folder("C:\\Work\\Zeta folder").dots().folder("Deeper one", "DEEPER~1");
  fs.folder("C:\\Work\\Zeta folder\\Deeper one").dots();
  EXPECT_EQ(runOne("C:\\Work", "Up to 1", {"c:\\work\\temp files", "", "C:\\WORK\\TEMP\\", "c:\\work\\temp"}),
            batchFile({"echo Entering folder C:\\Work\\", "ren \"TEMPFI~1\" \"LFN00000\"",
                       "ren \"LFN00000\" \"Temp files\"", "ren \"ZETAFO~1\" \"LFN00001\"",
                       "ren \"LFN00001\" \"Zeta folder\"", "echo Skipping exclude folder C:\\Work\\Temp files\\",
                       "echo Leaving folder C:\\Work\\Temp files\\", "echo Skipping exclude folder C:\\Work\\TEMP\\",
                       "echo Leaving folder C:\\Work\\TEMP\\", "echo Entering folder C:\\Work\\TEMPLATES\\",
                       "echo Leaving folder C:\\Work\\TEMPLATES\\", "echo Entering folder C:\\Work\\Zeta folder\\",
                       "ren \"Zeta folder\\DEEPER~1\" \"LFN00002\"", "ren \"Zeta folder\\LFN00002\" \"Deeper one\"",
                       "echo Leaving folder C:\\Work\\Zeta folder\\", "echo Leaving folder C:\\Work\\"},
                      "3"));
}

TEST_F(WalkTest, AnExcludedStartFolderIsOnlySkipped) {
  fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT");
  EXPECT_EQ(runOne("C:\\Work", "All", {"c:\\WORK"}),
            batchFile({"echo Skipping exclude folder C:\\Work\\", "echo Leaving folder C:\\Work\\"}, "0"));
}

TEST_F(WalkTest, AFolderWhoseNameStartsWithADotIsRenamedButNeverEntered) {
  fs.folder("C:\\Work").dots().folder(".hidden things", "HIDDEN~1", hidden);
  fs.folder("C:\\Work\\.hidden things").dots().file("Never seen.txt", "NEVERS~1.TXT");
  EXPECT_EQ(runOne("C:\\Work"), batchFile({"echo Entering folder C:\\Work\\", "attrib -H \"HIDDEN~1\"",
                                           "ren \"HIDDEN~1\" \"LFN00000\"", "ren \"LFN00000\" \".hidden things\"",
                                           "attrib +H \".hidden things\"", "echo Leaving folder C:\\Work\\"},
                                          "1"));
}

TEST_F(WalkTest, OnlyHiddenAndSystemBitsGiveAttributeLines) {
  struct Case {
    std::uint32_t attributes;
    std::string clear;
    std::string set;
  };
  const std::vector<Case> cases = {
      {readOnly, "", ""},
      {archive, "", ""},
      {hidden, "attrib -H \"NAMEWI~1.TXT\"", "attrib +H \"Name with space.txt\""},
      {system, "attrib  -S \"NAMEWI~1.TXT\"", "attrib  +S \"Name with space.txt\""},
      {hidden | system | readOnly | archive, "attrib -H -S \"NAMEWI~1.TXT\"", "attrib +H +S \"Name with space.txt\""},
  };
  for (const Case& c : cases) {
    MemoryFileSystem tree;
    tree.folder("C:\\A").dots().file("Name with space.txt", "NAMEWI~1.TXT", c.attributes);
    RunHarness runner(tree);
    runner.run(runListOf({{"C:\\A", defaultBatch, "All"}}, {}, false));
    std::vector<std::string> body{"echo Entering folder C:\\A\\"};
    if (!c.clear.empty()) body.push_back(c.clear);
    body.insert(body.end(), {"ren \"NAMEWI~1.TXT\" \"LFN00000\"", "ren \"LFN00000\" \"Name with space.txt\""});
    if (!c.set.empty()) body.push_back(c.set);
    body.push_back("echo Leaving folder C:\\A\\");
    EXPECT_EQ(tree.file("C:\\A\\LFNRENEW.BAT"), batchFile(body, "1")) << c.attributes;
  }
}

TEST_F(WalkTest, AVolumeLabelIsSkippedWhateverItsNames) {
  fs.folder("C:\\").file("Work disk", "WORKDI~1", volumeLabel).file("Long name.txt", "LONGNA~1.TXT");
  EXPECT_EQ(linesStartingWith(runOne("C:\\", "None"), "ren"),
            (std::vector<std::string>{"ren \"LONGNA~1.TXT\" \"LFN00000\"", "ren \"LFN00000\" \"Long name.txt\""}));
}

// The batch file lies in the folder it describes, so its own name is listed.
TEST_F(WalkTest, ABatchFileWithALongNameInItsOwnTreeGetsItsRenameGroup) {
  fs.folder("C:\\Work").dots().file("LFNRENEW.BAT").file("Restore work.bat", "RESTOR~1.BAT");
  run({{"C:\\Work", "C:\\Work\\Restore work.bat", "All"}});
  EXPECT_EQ(fs.file("C:\\Work\\Restore work.bat"),
            batchFile({"echo Entering folder C:\\Work\\", "ren \"RESTOR~1.BAT\" \"LFN00000\"",
                       "ren \"LFN00000\" \"Restore work.bat\"", "echo Leaving folder C:\\Work\\"},
                      "1"));
}

TEST_F(WalkTest, PercentIsDoubledAndEchoedAmpersandAndCaretAreEscaped) {
  fs.folder("C:\\50% & more")
      .dots()
      .file("100% sure.txt", "100%SU~1.TXT")
      .file("Salt & Pepper^2.txt", "SALT&P~1.TXT")
      .folder("R&D %windir%", "R&D%WI~1");
  fs.folder("C:\\50% & more\\R&D %windir%").dots().file("a^b.txt", "A^B.TXT");
  EXPECT_EQ(
      runOne("C:\\50% & more", "All", {}, true),
      batchFile({"echo Entering folder C:\\50%% ^& more\\", "echo Renaming 100%%SU~1.TXT to 100%% sure.txt",
                 "ren \"100%%SU~1.TXT\" \"LFN00000\"", "ren \"LFN00000\" \"100%% sure.txt\"",
                 "echo Renaming SALT^&P~1.TXT to Salt ^& Pepper^^2.txt", "ren \"SALT&P~1.TXT\" \"LFN00001\"",
                 "ren \"LFN00001\" \"Salt & Pepper^2.txt\"", "echo Renaming R^&D%%WI~1 to R^&D %%windir%%",
                 "ren \"R&D%%WI~1\" \"LFN00002\"", "ren \"LFN00002\" \"R&D %%windir%%\"",
                 "echo Entering folder C:\\50%% ^& more\\R^&D %%windir%%\\",
                 "echo Renaming R^&D %%windir%%\\A^^B.TXT to a^^b.txt", "ren \"R&D %%windir%%\\A^B.TXT\" \"a^b.txt\"",
                 "echo Leaving folder C:\\50%% ^& more\\R^&D %%windir%%\\", "echo Leaving folder C:\\50%% ^& more\\"},
                "4"));
}

TEST_F(WalkTest, CountsOfAThousandAndMoreHaveCommas) {
  auto& listing = fs.folder("C:\\Many").dots();
  std::vector<std::string> body{"echo Entering folder C:\\Many\\"};
  for (int i = 1; i <= 1000; ++i) {
    const std::string number = std::to_string(10000 + i).substr(1);
    listing.file("Long file " + number + ".txt", "LF" + number + ".TXT");
    body.push_back("ren \"LF" + number + ".TXT\" \"Long file " + number + ".txt\"");
  }
  body.push_back("echo Leaving folder C:\\Many\\");
  const RecordingProgress& progress = run({{"C:\\Many", defaultBatch, "All"}});
  EXPECT_EQ(fs.file("C:\\Many\\LFNRENEW.BAT"), batchFile(body, "1,000"));
  EXPECT_EQ(progress.eventsStartingWith("LongFilenamesFound").back(), "LongFilenamesFound 1,000");
}

TEST_F(WalkTest, FilesFoundRisesAcrossRowsWhileEachFooterCountsItsOwn) {
  fs.folder("C:\\One").dots().file("First long.txt", "FIRSTL~1.TXT");
  fs.folder("C:\\Two").dots().file("Second long.txt", "SECOND~1.TXT").file("Third long.txt", "THIRDL~1.TXT");
  const RecordingProgress& progress =
      run({{"C:\\One", defaultBatch, "All"}, {"", defaultBatch, "All"}, {"C:\\Two", defaultBatch, "All"}});
  EXPECT_EQ(progress.eventsStartingWith("LongFilenamesFound"),
            (std::vector<std::string>{"LongFilenamesFound 1", "LongFilenamesFound 2", "LongFilenamesFound 3"}));
  EXPECT_EQ(linesStartingWith(fs.file("C:\\One\\LFNRENEW.BAT"), "echo 1 long"),
            std::vector<std::string>{"echo 1 long filename(s) restored"});
  EXPECT_EQ(linesStartingWith(fs.file("C:\\Two\\LFNRENEW.BAT"), "echo 2 long"),
            std::vector<std::string>{"echo 2 long filename(s) restored"});
  EXPECT_EQ(progress.eventsStartingWith("SavingOutputTo").size(), 2u);
}

TEST_F(WalkTest, RowsWithAnEmptyCellAreSkippedWithoutAWord) {
  fs.folder("C:\\Work").dots();
  const RecordingProgress& progress =
      run({{"", defaultBatch, "All"}, {"C:\\Work", "", "All"}, {"C:\\Work", defaultBatch, ""}});
  EXPECT_EQ(progress.events, (std::vector<std::string>{"Show", "SetToCancel", "doneSuccessfully", "SetToOk"}));
  EXPECT_FALSE(fs.file("C:\\Work\\LFNRENEW.BAT"));
}

TEST_F(WalkTest, TempNamesSkipNamesThatExistAndWrapAfter99999) {
  for (int i = 0; i < 99999; ++i) harness.tempCounter.next();
  fs.folder("C:\\Work").dots().file("LFN99999").file("lfn00000").file("Long name.txt", "LONGNA~1.TXT");
  EXPECT_EQ(runOne("C:\\Work"), batchFile({"echo Entering folder C:\\Work\\", "ren \"LONGNA~1.TXT\" \"LFN00001\"",
                                           "ren \"LFN00001\" \"Long name.txt\"", "echo Leaving folder C:\\Work\\"},
                                          "1"));
}

TEST_F(WalkTest, ATemporaryNameTakenAsAnotherEntrysShortNameIsSkipped) {
  fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT").file("Old log.txt", "LFN00000");
  EXPECT_EQ(runOne("C:\\Work"), batchFile({"echo Entering folder C:\\Work\\", "ren \"LONGNA~1.TXT\" \"LFN00001\"",
                                           "ren \"LFN00001\" \"Long name.txt\"", "ren \"LFN00000\" \"Old log.txt\"",
                                           "echo Leaving folder C:\\Work\\"},
                                          "2"));
}

// Another run takes a temporary number between any two lookups of this one.
class CompetingRunFileSystem final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override {
    if (!pattern.ends_with("*.*")) counter->next();
    return ForwardingFileSystem::findFirst(pattern, entry, error);
  }

  TempNameCounter* counter = nullptr;
};

TEST_F(WalkTest, TheOneFreeTemporaryNameIsFoundWhileAnotherRunTakesEveryOtherNumber) {
  auto& crowded = fs.folder("C:\\Crowded").dots();
  for (int i = 0; i < TempNameCounter::cycle; ++i) {
    if (i != 1) crowded.file(tempNameFor(i));
  }
  crowded.file("Long name.txt", "LONGNA~1.TXT");
  CompetingRunFileSystem competing(fs);
  RunHarness competingHarness(competing);
  competing.counter = &competingHarness.tempCounter;
  const RecordingProgress& progress =
      competingHarness.run(runListOf({{"C:\\Crowded", defaultBatch, "All"}}, {}, false));
  EXPECT_TRUE(progress.eventsStartingWith("rowFailed").empty());
  EXPECT_EQ(linesStartingWith(fs.file("C:\\Crowded\\LFNRENEW.BAT"), "ren"),
            (std::vector<std::string>{"ren \"LONGNA~1.TXT\" \"LFN00001\"", "ren \"LFN00001\" \"Long name.txt\""}));
}

}  // namespace
