#include <windows.h>

#include <gtest/gtest.h>

#include "basics/ThreadPrimitives.h"
#include "engine/Win32FileSystem.h"
#include "tests/support/WinTree.h"

namespace {

// The batch file being put in place while a viewer or a virus scanner reads the earlier one.
TEST(Win32FileSystem, ReplacingWaitsForAReaderThatLetsTheEarlierFileGoSoon) {
  const std::string folder = wintree::makeScratchFolder("replace-while-read");
  const std::string target = folder + "LFNRENEW.BAT";
  wintree::makeFile(target, "earlier");
  Win32FileSystem fileSystem;
  std::uint32_t error = 0;
  std::string temporary;
  std::unique_ptr<OutputFile> file = fileSystem.createTemporaryBeside(target, temporary, error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->write("new", 3), 0u);
  ASSERT_EQ(file->close(), 0u);

  const HANDLE reader = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  SystemThread letGo([reader] {
    Sleep(300);
    CloseHandle(reader);
  });
  EXPECT_EQ(fileSystem.replaceFile(temporary, target), 0u);
  letGo.join();
  EXPECT_EQ(wintree::readFile(target), "new");
  wintree::removeTree(folder);
}

}  // namespace
