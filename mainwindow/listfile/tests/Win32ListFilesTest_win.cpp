#include "mainwindow/listfile/Win32ListFiles_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/listfile/ListFileIO.h"
#include "mainwindow/listfile/StreamErrors.h"
#include "mainwindow/tests/ListFixture.h"
#include "tests/support/WinTree.h"

namespace {

using namespace lfn;

const std::string defaultFile =
    header() + v3 + off + listOf(row("c:\\", "(LFNrenew.bat in start folder)", "All")) + listOf("") + end;
const std::string oldList =
    header() + v3 + on + listOf(row("D:\\Old", "", "None")) + listOf(shortString("D:\\Old\\Temp")) + end;

// The Windows files, with writes that stop after a number of bytes, as on a full disk.
class FullDisk final : public ListFileSystem {
 public:
  FullDisk(std::size_t room, ReplaceWay way) : disk(way), room(room) {}

  std::unique_ptr<InputStream> openForReading(const std::string& path) override { return disk.openForReading(path); }
  std::unique_ptr<ListOutputFile> createBeside(const std::string& path, std::string& temporaryPath) override {
    std::unique_ptr<ListOutputFile> file = disk.createBeside(path, temporaryPath);
    if (!file) return nullptr;
    return std::make_unique<Limited>(std::move(file), room);
  }
  bool replace(const std::string& temporaryPath, const std::string& path) override {
    return disk.replace(temporaryPath, path);
  }
  void remove(const std::string& path) override { disk.remove(path); }

 private:
  class Limited final : public ListOutputFile {
   public:
    Limited(std::unique_ptr<ListOutputFile> file, std::size_t room) : file(std::move(file)), room(room) {}
    std::size_t Write(const void* buffer, std::size_t count) override {
      const std::size_t written = file->Write(buffer, std::min(count, room));
      room -= written;
      return written;
    }
    bool close() override { return file->close(); }

   private:
    std::unique_ptr<ListOutputFile> file;
    std::size_t room;
  };

  Win32ListFiles disk;
  std::size_t room;
};

// Each test both ways: MoveFileEx, and the renames Windows 95, 98 and ME
// replace with, forced here as Wine has MoveFileEx.
class Win32ListFilesTest : public testing::TestWithParam<ReplaceWay>, public ListFixture {
 public:
  ~Win32ListFilesTest() override { wintree::removeTree(folder); }

  // The text of the stream failure of saving to path, or "" after success.
  std::string save(ListFileSystem& files, const std::string& path) {
    try {
      writeRestorationListFile(files, path, list);
    } catch (const EStreamError& failure) {
      return failure.what();
    }
    return "";
  }

  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const wintree::Entry& entry : wintree::listTree(folder)) names.push_back(entry.path);
    return names;
  }

  std::string folder = wintree::makeScratchFolder("lists");
  Win32ListFiles files{GetParam()};
};

TEST_P(Win32ListFilesTest, SavesNewAndExistingListsAndReadsThemBack) {
  const std::string path = folder + "Disk C.lfn";
  EXPECT_EQ(save(files, path), "");
  EXPECT_EQ(wintree::readFile(path), defaultFile);

  wintree::makeFile(folder + "old.lfn", oldList);
  EXPECT_EQ(save(files, folder + "old.lfn"), "");
  EXPECT_EQ(wintree::readFile(folder + "old.lfn"), defaultFile);
  EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"Disk C.lfn", "old.lfn"}));

  wintree::makeFile(folder + "old.lfn", oldList);
  readRestorationListFile(files, folder + "old.lfn", list);
  EXPECT_EQ(dataRows(restoration), (Rows{defaultRows[0], {"D:\\Old", "", "None"}}));
  EXPECT_EQ(dataRows(exclude), (Rows{{""}, {"D:\\Old\\Temp"}}));
}

TEST_P(Win32ListFilesTest, SavesIntoAFolderWhosePathIsLongerThan246Characters) {
  // 248 characters, the longest folder path there is; a 12-character temporary name would not fit beside it.
  ASSERT_LT(folder.size(), 248u);
  const std::string deep = folder + std::string(248 - folder.size(), 'd');
  wintree::makeFolder(deep);
  const std::string path = deep + "\\a.lfn";
  EXPECT_EQ(save(files, path), "");
  EXPECT_EQ(wintree::readFile(path), defaultFile);
  EXPECT_EQ(wintree::listTree(deep + "\\"), (std::vector<wintree::Entry>{{"a.lfn", 0}}));
}

TEST_P(Win32ListFilesTest, AFailedSaveLeavesTheOldListAndNoOtherFile) {
  struct Case {
    const char* name;
    std::size_t room;
    DWORD attributes;
    std::string error;
  };
  const std::string path = folder + "old.lfn";
  const std::vector<Case> cases{
      {"disk full at once", 0, FILE_ATTRIBUTE_NORMAL, "Stream write error"},
      {"disk full halfway", 40, FILE_ATTRIBUTE_NORMAL, "Stream write error"},
      {"read-only list", 1000, FILE_ATTRIBUTE_READONLY, "Cannot create file " + path},
      {"hidden list", 1000, FILE_ATTRIBUTE_HIDDEN, "Cannot create file " + path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wintree::removeTree(folder);
    wintree::makeFolder(folder);
    wintree::makeFile(path, oldList);
    SetFileAttributesA(path.c_str(), c.attributes);
    FullDisk disk(c.room, GetParam());

    EXPECT_EQ(save(disk, path), c.error);

    EXPECT_EQ(wintree::readFile(path), oldList);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"old.lfn"});
  }
}

// A reader holds the saved list longer than a save waits for it to let go.
TEST_P(Win32ListFilesTest, ASaveThatCannotPutItsFileInPlaceLeavesTheOldList) {
  const std::string path = folder + "old.lfn";
  wintree::makeFile(path, oldList);
  const HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(save(files, path), "Cannot create file " + path);
  CloseHandle(reader);
  EXPECT_EQ(wintree::readFile(path), oldList);
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"old.lfn"});
}

TEST_P(Win32ListFilesTest, FilesThatCannotBeMadeOrOpened) {
  const std::string missingFolder = folder + "gone\\list.lfn";
  EXPECT_EQ(save(files, missingFolder), "Cannot create file " + missingFolder);
  try {
    readRestorationListFile(files, folder + "none.lfn", list);
    ADD_FAILURE() << "no failure";
  } catch (const EStreamError& failure) {
    EXPECT_EQ(failure.what(), "Cannot open file " + folder + "none.lfn");
  }
  EXPECT_TRUE(namesInFolder().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, Win32ListFilesTest,
                         testing::Values(ReplaceWay::asTheSystemAnswers, ReplaceWay::renamesOnly),
                         [](const auto& info) {
                           return info.param == ReplaceWay::renamesOnly ? "RenamesOnly" : "AsTheSystemAnswers";
                         });

}  // namespace
