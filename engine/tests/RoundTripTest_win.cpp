#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Win32Engine.h"
#include "engine/Win32FileSystem.h"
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

TEST(RoundTrip, CmdRunningTheBatchFileBringsBackEveryLongNameAndAttribute) {
  const std::string original = wintree::makeScratchFolder("original");
  const std::string restored = wintree::makeScratchFolder("restored");
  buildTree(original);

  RunHarness harness(win32FileSystem(), fileApiSwitch());
  harness.run(TableCells::restorationRows({{original, "(LFNrenew.bat in start folder)", "All"}}),
              TableCells::excludeRows({}), true);
  const std::string batch = wintree::readFile(original + "LFNRENEW.BAT");
  ASSERT_NE(batch.find("echo Renaming Salt ^& Pepper\\"), std::string::npos) << batch;

  wintree::copyWithShortNames(original, restored);
  ASSERT_NE(wintree::listTree(restored), wintree::listTree(original)) << "Wine gave no short names";
  const std::string log = restored + "..\\roundtrip-cmd.log";
  wintree::runCommand("cmd.exe /c LFNRENEW.BAT", restored, log);
  const std::string output = wintree::readFile(log);

  EXPECT_EQ(wintree::listTree(restored), wintree::listTree(original)) << batch << "\n---\n" << output;
  EXPECT_EQ(output.find("is not recognized"), std::string::npos) << output;
  EXPECT_EQ(wintree::readFile(restored + "Salt & Pepper\\R&D plans.txt"), "plans");
  wintree::removeTree(original);
  wintree::removeTree(restored);
  DeleteFileA(log.c_str());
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
      harness.run(TableCells::restorationRows({{original, "(LFNrenew.bat in start folder)", "All"}}),
                  TableCells::excludeRows({}), false);
  const std::string batch = wintree::readFile(original + "LFNRENEW.BAT");
  EXPECT_EQ(batch.find('?'), std::string::npos) << batch;
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - 3 name(s) not saved]"});
  EXPECT_EQ(progress.unsavedNames.size(), 3u);

  wintree::copyWithShortNames(original, restored);
  const std::string log = restored + "..\\foreign-cmd.log";
  wintree::runCommand("cmd.exe /c LFNRENEW.BAT", restored, log);
  std::vector<wintree::Entry> expected{
      {"Plain long name.txt", 0},
      {"Caf\u00e9 menu.txt", 0},
      {wintree::shortName(original, naive), hidden},
      {wintree::shortName(original, japanese), 0},
      {greekShort, FILE_ATTRIBUTE_DIRECTORY},
      {greekShort + "\\" + wintree::shortName(original + greek + "\\", "Inner long name.txt"), 0},
      {"LFNRENEW.BAT", 0}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(wintree::listTree(restored), expected) << batch << "\n---\n" << wintree::readFile(log);
  wintree::removeTree(original);
  wintree::removeTree(restored);
  DeleteFileA(log.c_str());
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
