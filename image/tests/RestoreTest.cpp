#include <gtest/gtest.h>

#include <map>

#include "engine/BatchLines.h"
#include "engine/tests/BatchText.h"
#include "image/fat/FatVolume.h"
#include "image/io/ImageFile.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/fat/tests/ShortNameTable.h"
#include "image/tests/ToolRun.h"
#include "image/tree/ImageFileSystem.h"

namespace {

std::string placeholder(std::size_t number) {
  const std::string digits = std::to_string(number);
  return "Z" + std::string(4 - digits.size(), '0') + digits;
}

// Each entry of an image folder, as the reader that scan uses sees it: long name to short name.
std::map<std::string, std::string> shortNamesIn(const std::filesystem::path& image, const std::string& folder) {
  FatVolume volume(std::make_unique<ImageFile>(image.string()));
  HostFiles noFiles;
  ImageFileSystem fileSystem(volume, 'C', noFiles);
  std::map<std::string, std::string> names;
  FindData entry;
  std::uint32_t error = 0;
  const auto search = fileSystem.findFirst(folder + "*.*", entry, error);
  for (bool more = search != nullptr; more; more = search->findNext(entry)) {
    names[entry.cFileName] = entry.cAlternateFileName.empty() ? entry.cFileName : entry.cAlternateFileName;
  }
  return names;
}

// Files that bear 8.3 names get the table's long names, in its order.
TEST(RestoreShortNames, AreTheOnesWindows95GivesInTurn) {
  ScratchFolder scratch;
  FatImage image(scratch.Path() / "names.img", 16);
  image.makeFolder("/T");
  const std::vector<ShortNameRow>& table = windows95ShortNames();
  std::vector<std::string> placeholders;
  std::vector<std::string> body = {enteringFolderLine("C:\\T\\")};
  for (std::size_t i = 0; i < table.size(); ++i) {
    placeholders.push_back(placeholder(i + 1));
    body.push_back(renameLine("", placeholders.back(), table[i].longName));
  }
  body.push_back(leavingFolderLine("C:\\T\\"));
  image.addFiles("/T", placeholders);
  const std::filesystem::path batch = scratch.Path() / "NAMES.BAT";
  writeBatch(batch, body, std::to_string(table.size()));

  const ToolRun run = tarvexImage({"restore", batch.string(), image.Path().string(), "C:\\T", "--new-short-names"});

  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(fsckProblems(image.Path()), "");
  const std::map<std::string, std::string> names = shortNamesIn(image.Path(), "C:\\T\\");
  for (const ShortNameRow& row : table) {
    ASSERT_TRUE(names.contains(row.longName)) << row.longName;
    EXPECT_EQ(names.at(row.longName), row.shortName) << row.longName;
  }
}

// The worked example's tree on a floppy, and the batch file scan writes for it.
class Refusal : public testing::Test {
 protected:
  Refusal() {
    buildWorkTree(image);
    EXPECT_EQ(tarvexImage({"scan", image.Path().string(), "C:\\Work", "-o", batch}).status, 0);
    before = imageBytes(image.Path());
  }

  ToolRun run(const std::string& command, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {command, batch, image.Path().string(), "C:\\Work"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return tarvexImage(arguments);
  }

  void expectUnchanged() {
    EXPECT_TRUE(imageBytes(image.Path()) == before);
    EXPECT_FALSE(std::filesystem::exists(image.Path().string() + ".tarvex-undo"));
    EXPECT_FALSE(std::filesystem::exists(image.Path().string() + ".tarvex-undo.partial"));
  }

  ScratchFolder scratch;
  FatImage image{scratch.Path() / "disk.img", 12};
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  std::string before;
};

TEST_F(Refusal, StripOfABatchFileThatLacksOneName) {
  ASSERT_EQ(tarvexImage({"scan", image.Path().string(), "C:\\Work", "--exclude", "C:\\Work\\TEMP", "-o", batch,
                         "--force"})
                .status,
            0);

  const ToolRun strip = run("strip");

  EXPECT_EQ(strip.status, 1);
  EXPECT_EQ(strip.out,
            "C:\\Work\\TEMP\\Scratch file.tmp\n"
            "    keeps its short name SCRATC~1.TMP\n"
            "0 line(s) would fail; 1 of 7 entries in C:\\Work\\ would not get back their long names and "
            "attributes.\n");
  EXPECT_EQ(strip.err, "tarvex-image: strip changed nothing: " + batch +
                           " does not give back every long name and attribute of C:\\Work\\\n");
  expectUnchanged();
}

TEST_F(Refusal, RestoreOfABatchFileOfAnotherTree) {
  writeBatch(batch,
             {"echo Entering folder C:\\Other\\", "ren \"README.TXT\" \"Readme.txt\"",
              "ren \"NOTES~1.TXT\" \"LFN00000\"", "ren \"LFN00000\" \"Notes.txt\"", "echo Leaving folder C:\\Other\\"},
             "2");

  const ToolRun restore = run("restore");

  EXPECT_EQ(restore.status, 1);
  EXPECT_EQ(restore.out, batch +
                             ":14: echo Entering folder C:\\Other\\\n"
                             "    the batch file was written for C:\\Other\\, not for C:\\Work\\\n" +
                             batch +
                             ":16: ren \"NOTES~1.TXT\" \"LFN00000\"\n"
                             "    no NOTES~1.TXT to rename\n" +
                             batch +
                             ":17: ren \"LFN00000\" \"Notes.txt\"\n"
                             "    no LFN00000 to rename\n"
                             "3 line(s) would fail; 1 of 2 long filename(s) would be restored. Nothing was "
                             "written.\n");
  EXPECT_EQ(restore.err, "");
  expectUnchanged();
}

// Lines that fail among lines that succeed: none is carried out.
TEST_F(Refusal, RestoreWithALineThatWouldFail) {
  ASSERT_EQ(run("strip").status, 0);
  before = imageBytes(image.Path());
  std::string bytes = fileBytes(batch);
  bytes.replace(bytes.find("\"Readme.txt\""), 12, "\"Read?me.txt\"");
  std::ofstream(batch, std::ios::binary) << bytes;

  const ToolRun restore = run("restore");

  EXPECT_EQ(restore.status, 1);
  EXPECT_EQ(restore.out, batch +
                             ":19: ren \"README.TXT\" \"Read?me.txt\"\n"
                             "    a DOS box cannot take the name Read?me.txt: it holds \"?\"\n"
                             "1 line(s) would fail; 4 of 5 long filename(s) would be restored. Nothing was "
                             "written.\n");
  expectUnchanged();
}

// Lines that go back into a folder they have left: a DOS box would carry
// them out, but a batch file is taken folder by folder, each folder's lines
// together, as scan writes them; check, restore --dry-run and restore say so alike.
TEST_F(Refusal, ABatchFileThatGoesBackIntoAFolderItLeftFailsInCheckAndRestoreAlike) {
  ASSERT_EQ(run("strip").status, 0);
  before = imageBytes(image.Path());
  writeBatch(batch,
             {"echo Entering folder C:\\Work\\", "ren \"TEMP\\SCRATC~1.TMP\" \"LFN00000\"",
              "attrib -H -S \"OLDREP~1\\SUMMAR~1.DOC\"", "ren \"TEMP\\LFN00000\" \"Scratch file.tmp\"",
              "echo Leaving folder C:\\Work\\"},
             "2");
  const std::string failing = batch +
                              ":17: ren \"TEMP\\LFN00000\" \"Scratch file.tmp\"\n"
                              "    the lines have left folder C:\\Work\\TEMP\\ already: a batch file is carried out "
                              "folder by folder, in the order scan writes it\n"
                              "1 line(s) would fail; 1 of 2 long filename(s) would be restored.";

  const ToolRun check = run("check");
  const ToolRun dryRun = run("restore", {"--dry-run"});
  const ToolRun restore = run("restore");

  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, failing + "\n");
  for (const ToolRun& each : {dryRun, restore}) {
    EXPECT_EQ(each.status, 1);
    EXPECT_EQ(each.out, failing + " Nothing was written.\n");
    EXPECT_EQ(each.err, "");
  }
  expectUnchanged();
}

TEST_F(Refusal, AFileThatIsNotABatchFileOfOurs) {
  std::ofstream(batch, std::ios::binary) << batchFile({"echo Entering folder C:\\Work\\", "del \"README.TXT\""}, "0");

  for (const char* command : {"strip", "restore"}) {
    const ToolRun refused = run(command);

    EXPECT_EQ(refused.status, 2) << command;
    EXPECT_EQ(refused.err, "tarvex-image: " + batch +
                               " line 15 is not a restoration batch file this program writes: not a line of a "
                               "restoration batch file\n");
    expectUnchanged();
  }
}

TEST_F(Refusal, AStartFolderThatIsNotInTheImage) {
  const ToolRun restore = tarvexImage({"restore", batch, image.Path().string(), "C:\\Missing"});

  EXPECT_EQ(restore.status, 1);
  EXPECT_EQ(restore.err, "tarvex-image: " + image.Path().string() + ": no folder C:\\Missing\\ in the image\n");
  expectUnchanged();
}

TEST_F(Refusal, DryRunChecksEveryLineAndWritesNothing) {
  ASSERT_EQ(run("strip").status, 0);
  before = imageBytes(image.Path());

  const ToolRun dryRun = run("restore", {"--dry-run"});

  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_EQ(dryRun.out,
            "All 13 attrib and ren lines would succeed; 5 long filename(s) would be restored by writing 3 "
            "sectors. Nothing was written (--dry-run).\n");
  expectUnchanged();
}

// A root folder of FAT12/16 has a fixed size: names that do not fit in it
// are failing lines, and nothing is written.
class FullRoot : public testing::TestWithParam<int> {};

TEST_P(FullRoot, IsAFailingLineAndNothingIsWritten) {
  ScratchFolder scratch;
  FatImage image(scratch.Path() / "root.img", GetParam());
  const std::size_t files = GetParam() == 12 ? 100 : 200;  // root folders of 224 and 512 entries
  std::vector<std::string> placeholders;
  std::vector<std::string> body = {enteringFolderLine("C:\\")};
  for (std::size_t i = 1; i <= files; ++i) {
    placeholders.push_back(placeholder(i));
    body.push_back(renameLine("", placeholders.back(), "Long file name number " + placeholder(i) + ".txt"));
  }
  body.push_back(leavingFolderLine("C:\\"));
  image.addFiles("/", placeholders);
  const std::filesystem::path batch = scratch.Path() / "ROOT.BAT";
  writeBatch(batch, body, std::to_string(files));
  const std::string before = imageBytes(image.Path());

  const ToolRun restore = tarvexImage({"restore", batch.string(), image.Path().string(), "C:\\"});

  EXPECT_EQ(restore.status, 1);
  EXPECT_NE(restore.out.find("\n    the root folder \\ is full (its size is fixed)\n"), std::string::npos)
      << restore.out;
  EXPECT_TRUE(restore.out.ends_with(" long filename(s) would be restored. Nothing was written.\n")) << restore.out;
  EXPECT_TRUE(imageBytes(image.Path()) == before);
}

INSTANTIATE_TEST_SUITE_P(Fat, FullRoot, testing::Values(12, 16),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

// check --complete over the worked example's tree, with its long names.
class CompleteCheck : public Refusal {
 protected:
  ToolRun check() { return tarvexImage({"check", batch, image.Path().string(), "C:\\Work", "--complete"}); }

  void editBatch(const std::string& from, const std::string& to) {
    std::string bytes = fileBytes(batch);
    bytes.replace(bytes.find(from), from.size(), to);
    std::ofstream(batch, std::ios::binary) << bytes;
  }
};

TEST_F(CompleteCheck, PassesForTheBatchFileScanWrites) {
  const ToolRun whole = check();

  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.out,
            "All 13 attrib and ren lines would succeed and give back the long names and attributes of all "
            "7 entries in C:\\Work\\.\n");
  expectUnchanged();
}

TEST_F(CompleteCheck, ListsANameGotWrongAndAnAttributeLeftOver) {
  editBatch("\"Readme.txt\"", "\"ReadMe.txt\"");
  editBatch("attrib +H \"Project notes.txt\"\r\n", "");

  const ToolRun partial = check();

  EXPECT_EQ(partial.status, 1);
  EXPECT_EQ(partial.out,
            "C:\\Work\\Project notes.txt\n"
            "    is no longer hidden\n"
            "C:\\Work\\Readme.txt\n"
            "    becomes ReadMe.txt\n"
            "0 line(s) would fail; 2 of 7 entries in C:\\Work\\ would not get back their long names and "
            "attributes.\n");
}

}  // namespace
