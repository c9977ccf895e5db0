#include <windows.h>

#include <gtest/gtest.h>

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

  RunHarness harness(win32FileSystem());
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

TEST(FileApis, StayOemWhileAnyRunGoes) {
  FileApiSwitch& fileApis = fileApiSwitch();
  fileApis.runStarted();
  fileApis.runStarted();
  EXPECT_FALSE(AreFileApisANSI());
  fileApis.runEnded();
  EXPECT_FALSE(AreFileApisANSI());
  fileApis.runEnded();
  EXPECT_TRUE(AreFileApisANSI());
}

}  // namespace
