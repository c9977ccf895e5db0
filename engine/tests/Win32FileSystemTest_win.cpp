#include <windows.h>

#include <gtest/gtest.h>

#include "basics/ThreadPrimitives.h"
#include "engine/ProcessFileApiSwitch.h"
#include "engine/Win32FileSystem.h"
#include "tests/support/RunHarness.h"
#include "tests/support/WinTree.h"

namespace {

// The new file of a row, written beside target and closed.
std::string writtenBeside(Win32FileSystem& fileSystem, const std::string& target, const std::string& content) {
  std::uint32_t error = 0;
  std::string temporary;
  std::unique_ptr<OutputFile> file = fileSystem.createTemporaryBeside(target, temporary, error);
  EXPECT_TRUE(file) << error;
  if (!file) return {};
  EXPECT_EQ(file->write(content.data(), content.size()), 0u);
  EXPECT_EQ(file->close(), 0u);
  return temporary;
}

class ReplaceWays : public testing::TestWithParam<ReplaceWay> {
 protected:
  ~ReplaceWays() override { wintree::removeTree(folder); }

  std::string folder = wintree::makeScratchFolder("replace-ways");
  std::string target = folder + "LFNRENEW.BAT";
  Win32FileSystem fileSystem{GetParam()};
};

// Windows 95, 98 and ME have no MoveFileEx: renames do the same, and the
// system's answer picks the way (forced here, as Wine has MoveFileEx).
TEST_P(ReplaceWays, PutTheNewFileInPlaceOfAnEarlierOrOfNoneAndLeaveNoOtherFile) {
  EXPECT_EQ(fileSystem.replaceFile(writtenBeside(fileSystem, target, "first"), target), 0u);
  EXPECT_EQ(wintree::readFile(target), "first");
  EXPECT_EQ(fileSystem.replaceFile(writtenBeside(fileSystem, target, "second"), target), 0u);
  EXPECT_EQ(wintree::readFile(target), "second");
  EXPECT_EQ(wintree::listTree(folder), (std::vector<wintree::Entry>{{"LFNRENEW.BAT", 0}}));
}

TEST_P(ReplaceWays, AFailedReplaceLeavesTheEarlierFileAsItWas) {
  wintree::makeFile(target, "earlier");
  // The new file is gone before it is put in place.
  const std::string temporary = writtenBeside(fileSystem, target, "new");
  DeleteFileA(temporary.c_str());
  EXPECT_NE(fileSystem.replaceFile(temporary, target), 0u);
  // A reader holds the earlier file longer than is waited for.
  const std::string held = writtenBeside(fileSystem, target, "new");
  const HANDLE reader = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_NE(fileSystem.replaceFile(held, target), 0u);
  CloseHandle(reader);
  DeleteFileA(held.c_str());
  EXPECT_EQ(wintree::readFile(target), "earlier");
  EXPECT_EQ(wintree::listTree(folder), (std::vector<wintree::Entry>{{"LFNRENEW.BAT", 0}}));
}

// As before a run: a hidden or read-only batch file is replaced by a normal
// one; with a Cancel it stays as it was, attributes and all.
TEST_P(ReplaceWays, ARunReplacesAHiddenOrReadOnlyEarlierBatchFileOrWithACancelKeepsIt) {
  for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_READONLY}}) {
    for (const bool cancel : {false, true}) {
      wintree::removeTree(folder);
      wintree::makeFolder(folder);
      for (int i = 0; i < 300; ++i) wintree::makeFile(folder + "Long file name " + std::to_string(i) + ".txt");
      wintree::makeFile(target, "an earlier batch file", attributes);
      RunHarness harness(fileSystem, fileApiSwitch());
      RecordingProgress& progress =
          harness.start(runListOf({{folder, "(LFNrenew.bat in start folder)", "All"}}, {}, false));
      progress.onEvent = [&progress, cancel](const std::string& event) {
        if (cancel && event == "LongFilenamesFound 100") progress.stop->request();
      };
      harness.waitForAll();
      EXPECT_EQ(wintree::readFile(target) == "an earlier batch file", cancel) << attributes << cancel;
      EXPECT_EQ(GetFileAttributesA(target.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
                cancel ? attributes : 0u)
          << attributes << cancel;
      EXPECT_EQ(wintree::listTree(folder).size(), 301u) << attributes << cancel;
      EXPECT_EQ(progress.eventsStartingWith("rowFailed"), std::vector<std::string>{}) << attributes << cancel;
    }
  }
}

// The batch file being put in place while a viewer or a virus scanner reads the earlier one.
TEST_P(ReplaceWays, ReplacingWaitsForAReaderThatLetsTheEarlierFileGoSoon) {
  wintree::makeFile(target, "earlier");
  const std::string temporary = writtenBeside(fileSystem, target, "new");
  const HANDLE reader =
      CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  SystemThread letGo([reader] {
    Sleep(300);
    CloseHandle(reader);
  });
  EXPECT_EQ(fileSystem.replaceFile(temporary, target), 0u);
  letGo.join();
  EXPECT_EQ(wintree::readFile(target), "new");
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplaceWays, testing::Values(ReplaceWay::asTheSystemAnswers, ReplaceWay::renamesOnly),
                         [](const auto& info) {
                           return info.param == ReplaceWay::renamesOnly ? "RenamesOnly" : "AsTheSystemAnswers";
                         });

}  // namespace
