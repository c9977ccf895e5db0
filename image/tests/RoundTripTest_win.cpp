#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/ProcessFileApiSwitch.h"
#include "engine/Thread.h"
#include "engine/Win32FileSystem.h"
#include "image/CommandLine.h"
#include "image/batch/BatchReader.h"
#include "tests/support/GuiDriver_win.h"
#include "tests/support/RunHarness.h"
#include "tests/support/WinTree.h"

namespace {

constexpr std::uint32_t hidden = FILE_ATTRIBUTE_HIDDEN;
constexpr std::uint32_t system = FILE_ATTRIBUTE_SYSTEM;

// A tree with long names of every kind the batch file must bring back.
void buildTree(const std::string& root) {
  using wintree::makeFile;
  using wintree::makeFolder;
  makeFile(root + "Project notes.txt", "notes", hidden);
  makeFile(root + "Readme.txt", "readme");
  makeFile(root + "System settings.ini", "settings", system);
  makeFile(root + "100% sure.txt", "sure");
  makeFolder(root + "Old reports");
  makeFile(root + "Old reports\\Summary 1998.doc", "summary", hidden | system);
  makeFolder(root + "Salt & Pepper");
  makeFile(root + "Salt & Pepper\\a^b long name.txt", "caret");
  makeFile(root + "Salt & Pepper\\R&D plans.txt", "plans");
  makeFolder(root + "Folder with space");
  makeFolder(root + "Folder with space\\Nested deeper folder");
  makeFile(root + "Folder with space\\Nested deeper folder\\Deep file name.txt", "deep");
  makeFolder(root + "Hidden long folder", hidden);
  makeFile(root + "Hidden long folder\\Inside hidden.txt", "inside");
  makeFolder(root + "Hidden long folder\\Another level", system);
}

// Runs folder's LFNRENEW.BAT with cmd in that folder; what cmd wrote.
std::string runWithCmd(const std::string& folder, const std::string& logName) {
  const std::string log = folder + "..\\" + logName;
  wintree::runCommand("cmd.exe /c LFNRENEW.BAT", folder, log);
  std::string output = wintree::readFile(log);
  DeleteFileA(log.c_str());
  return output;
}

TEST(RoundTrip, CmdRunningTheBatchFileBringsBackEveryLongNameAndAttribute) {
  const std::string original = wintree::makeScratchFolder("original");
  const std::string restored = wintree::makeScratchFolder("restored");
  buildTree(original);

  RunHarness harness(win32FileSystem(), fileApiSwitch());
  harness.run(runListOf({{original, "(LFNrenew.bat in start folder)", "All"}}, {}, true));
  const std::string batch = wintree::readFile(original + "LFNRENEW.BAT");
  ASSERT_NE(batch.find("echo Renaming Salt ^& Pepper\\"), std::string::npos) << batch;

  wintree::copyWithShortNames(original, restored);
  ASSERT_NE(wintree::listTree(restored), wintree::listTree(original)) << "Wine gave no short names";
  const std::string output = runWithCmd(restored, "roundtrip-cmd.log");

  EXPECT_EQ(wintree::listTree(restored), wintree::listTree(original)) << batch << "\n---\n" << output;
  EXPECT_EQ(output.find("is not recognized"), std::string::npos) << output;
  EXPECT_EQ(wintree::readFile(restored + "Salt & Pepper\\R&D plans.txt"), "plans");
  wintree::removeTree(original);
  wintree::removeTree(restored);
}

// Folders deep enough that a ren line from the start folder would take 190
// characters: every attrib and ren line stays within a DOS box's 127, cmd
// carries the steps out, and check's reader takes them.
TEST(RoundTrip, ADeepTreeIsRestoredThroughStepsWhoseLinesADosBoxTakes) {
  const std::string original = wintree::makeScratchFolder("deep-original");
  const std::string restored = wintree::makeScratchFolder("deep-restored");
  const std::string first = "Annual reports of the regional offices, part one of many";
  const std::string second = first + "\\Quarterly figures of the northern region, with notes";
  const std::string third = second + "\\Monthly details for every office in that region";
  wintree::makeFolder(original + first);
  wintree::makeFile(original + first + "\\Index of the annual reports.txt", "index");
  wintree::makeFolder(original + second);
  wintree::makeFile(original + second + "\\Summary of the quarter.txt", "summary");
  wintree::makeFolder(original + third);
  wintree::makeFile(original + third + "\\Details for January of that year.txt", "january", hidden | system);
  wintree::makeFile(original + third + "\\Details for February.txt", "february");
  wintree::makeFolder(original + third + "\\Folder of the deepest level", hidden);

  RunHarness harness(win32FileSystem(), fileApiSwitch());
  harness.run(runListOf({{original, "(LFNrenew.bat in start folder)", "All"}}, {}, false));
  const std::string batch = wintree::readFile(original + "LFNRENEW.BAT");
  const BatchScript script = parseBatchScript(batch);
  std::size_t longestFullPath = 0;
  for (const BatchLine& line : script.body) {
    if (line.kind != BatchLine::Kind::attrib && line.kind != BatchLine::Kind::ren) continue;
    EXPECT_LE(line.text.size(), 127u) << line.text;
    longestFullPath = std::max(longestFullPath, line.path.size() + line.target.size());
  }
  EXPECT_GE(longestFullPath + 9, 150u) << "the tree is not deep enough to need steps";
  EXPECT_NE(batch.find("\r\ncd \""), std::string::npos) << batch;
  EXPECT_EQ(batch.find("rem Some lines are longer"), std::string::npos) << batch;

  wintree::copyWithShortNames(original, restored);
  std::ostringstream checkOut;
  std::ostringstream checkErr;
  EXPECT_EQ(runCommandLine({"check", original + "LFNRENEW.BAT", "--dir", restored}, checkOut, checkErr, false), 0)
      << checkErr.str();
  EXPECT_EQ(checkOut.str(), "All 20 attrib and ren lines would succeed; 8 long filename(s) would be restored.\n")
      << batch;

  const std::string output = runWithCmd(restored, "deep-cmd.log");
  EXPECT_EQ(wintree::listTree(restored), wintree::listTree(original)) << batch << "\n---\n" << output;
  wintree::removeTree(original);
  wintree::removeTree(restored);
}

// Names from other scripts (UTF-8 here): the DOS code page holds "Café menu.txt"
// but none of the others, which must keep their short names rather than be
// renamed to a look-alike or through a "?" wildcard.
TEST(RoundTrip, NamesTheDosCodePageCannotHoldKeepTheirShortNamesAndEveryOtherIsRestored) {
  const std::string original = wintree::makeScratchFolder("foreign-original");
  const std::string restored = wintree::makeScratchFolder("foreign-restored");
  const std::string naive = "na\u00efve \u2713 r\u00e9sum\u00e9.txt";
  const std::string japanese = "\u65e5\u672c\u8a9e\u306e\u30d5\u30a1\u30a4\u30eb.txt";
  const std::string greek = "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac folder";
  wintree::makeFile(original + "Plain long name.txt", "plain");
  wintree::makeFile(original + "Caf\u00e9 menu.txt", "menu");
  wintree::makeFile(original + naive, "naive", hidden);
  wintree::makeFile(original + japanese, "japanese");
  wintree::makeFolder(original + greek);
  wintree::makeFile(original + greek + "\\Inner long name.txt", "inner");
  const std::string greekShort = wintree::shortName(original, greek);

  RunHarness harness(win32FileSystem(), fileApiSwitch());
  const RecordingProgress& progress =
      harness.run(runListOf({{original, "(LFNrenew.bat in start folder)", "All"}}, {}, false));
  const std::string batch = wintree::readFile(original + "LFNRENEW.BAT");
  EXPECT_EQ(batch.find('?'), std::string::npos) << batch;
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - 3 name(s) not saved]"});
  EXPECT_EQ(progress.unsavedNames.size(), 3u);

  wintree::copyWithShortNames(original, restored);
  const std::string output = runWithCmd(restored, "foreign-cmd.log");
  std::vector<wintree::Entry> expected{
      {"Plain long name.txt", 0},
      {"Caf\u00e9 menu.txt", 0},
      {wintree::shortName(original, naive), hidden},
      {wintree::shortName(original, japanese), 0},
      {greekShort, FILE_ATTRIBUTE_DIRECTORY},
      {greekShort + "\\" + wintree::shortName(original + greek + "\\", "Inner long name.txt"), 0},
      {"LFNRENEW.BAT", 0}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(wintree::listTree(restored), expected) << batch << "\n---\n" << output;
  wintree::removeTree(original);
  wintree::removeTree(restored);
}

// A folder of this machine's /tmp, where a shell can make names Windows
// refuses; Wine lists them with short names of its own. Its Windows path ends in "\".
struct LinuxFolder {
  explicit LinuxFolder(const std::string& purpose)
      : unixPath("/tmp/tarvex-" + purpose + "-" + std::to_string(GetCurrentProcessId())),
        windowsPath("Z:" + unixPath + "\\") {
    for (char& c : windowsPath) c = c == '/' ? '\\' : c;
    gui::runLinuxProgram("rm -rf " + unixPath + " && mkdir " + unixPath);
  }
  ~LinuxFolder() { gui::runLinuxProgram("rm -rf " + unixPath); }

  // Runs the lines of a shell script in the folder.
  void run(const std::string& script) const {
    wintree::makeFile(windowsPath + "make.sh", "cd " + unixPath + "\n" + script);
    gui::runLinuxProgram("/bin/sh " + unixPath + "/make.sh && rm " + unixPath + "/make.sh");
  }

  std::string unixPath;
  std::string windowsPath;
};

// Names that would put a command into the batch file, or that a DOS box
// cannot give back exactly, keep their short names and are listed; every
// other name comes back, and the file is one check's reader takes as ours.
TEST(RoundTrip, OnlyTheSafeNamesOfAPartlyUnsafeTreeAreRestoredAndNothingIsInjected) {
  const LinuxFolder folder("unsafe");
  const std::string original = folder.windowsPath + "original\\";
  const std::string restored = folder.windowsPath + "restored\\";
  folder.run(
      "mkdir original restored 'original/pipe|dir'\n"
      "cd original\n"
      "touch 'Plain long name.txt' 'Salt & Pepper.txt' 'a|b.txt' 'q\"q.txt' 'lt<x.txt' 'star*.txt' \\\n"
      "  'back\\slash.txt' 'trailing.' '   ' 'x\" & echo INJECTED> PWNED.TXT & \"y.txt' \\\n"
      "  'pipe|dir/Inner long name.txt'\n");
  const std::vector<std::string> unsafe = {
      "a|b.txt",         "q\"q.txt",  "lt<x.txt", "star*.txt",
      "back\\slash.txt", "trailing.", "   ",      "x\" & echo INJECTED> PWNED.TXT & \"y.txt",
      "pipe|dir"};

  RunHarness harness(win32FileSystem(), fileApiSwitch());
  const RecordingProgress& progress =
      harness.run(runListOf({{original, "(LFNrenew.bat in start folder)", "All"}}, {}, true));
  const std::string batch = wintree::readFile(original + "LFNRENEW.BAT");
  EXPECT_NO_THROW(parseBatchScript(batch)) << batch;
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - 9 name(s) not saved]"});
  std::vector<std::string> listed;
  for (const std::string& name : unsafe) listed.push_back(original + name);
  std::vector<std::string> unsavedNames = progress.unsavedNames;
  std::sort(listed.begin(), listed.end());
  std::sort(unsavedNames.begin(), unsavedNames.end());
  EXPECT_EQ(unsavedNames, listed);

  wintree::copyWithShortNames(original, restored);
  const std::string output = runWithCmd(restored, "unsafe-cmd.log");
  std::vector<wintree::Entry> expected{{"Plain long name.txt", 0}, {"Salt & Pepper.txt", 0}, {"LFNRENEW.BAT", 0}};
  for (const std::string& name : unsafe) {
    expected.push_back({wintree::shortName(original, name), name == "pipe|dir" ? FILE_ATTRIBUTE_DIRECTORY : 0u});
  }
  const std::string pipeShort = wintree::shortName(original, "pipe|dir");
  expected.push_back({pipeShort + "\\" + wintree::shortName(original + pipeShort + "\\", "Inner long name.txt"), 0});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(wintree::listTree(restored), expected) << batch << "\n---\n" << output;
  EXPECT_EQ(output.find("INJECTED"), std::string::npos) << output;
}

// The walk lists the folder the new file is written in: it must take no line.
TEST(BatchFileOnDisk, ALongNamedBatchFileInItsOwnTreeKeepsItsRenameGroupAndItsTemporaryFileTakesNone) {
  const std::string root = wintree::makeScratchFolder("own-tree");
  wintree::makeFile(root + "Long name.txt");
  RunHarness harness(win32FileSystem(), fileApiSwitch());
  harness.run(runListOf({{root, root + "Restore work.bat", "All"}}, {}, false));
  const std::string batch = wintree::readFile(root + "Restore work.bat");
  const BatchScript script = parseBatchScript(batch);
  std::vector<std::string> renamed;
  for (const BatchLine& line : script.body) {
    if (line.kind == BatchLine::Kind::ren && !line.target.starts_with("LFN")) renamed.push_back(line.target);
  }
  std::sort(renamed.begin(), renamed.end());
  EXPECT_EQ(renamed, (std::vector<std::string>{"Long name.txt", "Restore work.bat"})) << batch;
  EXPECT_EQ(script.body.size(), 6u) << batch;
  EXPECT_EQ(wintree::listTree(root), (std::vector<wintree::Entry>{{"Long name.txt", 0}, {"Restore work.bat", 0}}));
  wintree::removeTree(root);
}

// As before a run: a hidden or read-only batch file is replaced by a normal
// one; with a Cancel it stays as it was, attributes and all.
TEST(BatchFileOnDisk, AHiddenOrReadOnlyEarlierFileIsReplacedOrWithACancelKept) {
  for (const std::uint32_t attributes : {hidden, std::uint32_t{FILE_ATTRIBUTE_READONLY}, hidden | system}) {
    for (const bool cancel : {false, true}) {
      const std::string root = wintree::makeScratchFolder("earlier");
      for (int i = 0; i < 300; ++i) wintree::makeFile(root + "Long file name " + std::to_string(i) + ".txt");
      wintree::makeFile(root + "LFNRENEW.BAT", "an earlier batch file", attributes);
      RunHarness harness(win32FileSystem(), fileApiSwitch());
      RecordingProgress& progress =
          harness.start(runListOf({{root, "(LFNrenew.bat in start folder)", "All"}}, {}, false));
      progress.onEvent = [&progress, cancel](const std::string& event) {
        if (cancel && event == "LongFilenamesFound 100") progress.stop->request();
      };
      harness.waitForAll();
      const std::string batch = wintree::readFile(root + "LFNRENEW.BAT");
      EXPECT_EQ(batch == "an earlier batch file", cancel) << attributes << cancel;
      EXPECT_EQ(GetFileAttributesA((root + "LFNRENEW.BAT").c_str()) & (hidden | system | FILE_ATTRIBUTE_READONLY),
                cancel ? attributes : 0u)
          << attributes << cancel;
      EXPECT_EQ(wintree::listTree(root).size(), 301u) << attributes << cancel;
      EXPECT_EQ(progress.eventsStartingWith("rowFailed"), std::vector<std::string>{}) << attributes << cancel;
      wintree::removeTree(root);
    }
  }
}

TEST(FileApis, StayOemWhileAnyRunGoes) {
  auto first = std::make_unique<FileApiSwitch::RunScope>(fileApiSwitch());
  auto second = std::make_unique<FileApiSwitch::RunScope>(fileApiSwitch());
  EXPECT_FALSE(AreFileApisANSI());
  first.reset();
  EXPECT_FALSE(AreFileApisANSI());
  second.reset();
  EXPECT_TRUE(AreFileApisANSI());
}

}  // namespace
