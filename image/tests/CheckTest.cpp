#include <gtest/gtest.h>

#include <fstream>

#include "engine/tests/BatchText.h"
#include "image/batch/BatchRun.h"
#include "image/batch/tests/MemoryTree.h"
#include "image/fat/FatVolume.h"
#include "image/io/ImageFile.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"
#include "image/tree/ImageFileSystem.h"

namespace {

// Every entry below the start folder with its hidden and system bits: "H Old reports\Summary 1998.doc".
std::vector<std::string> entriesOf(const MemoryTree& tree) {
  std::vector<std::string> entries;
  for (const std::string& path : tree.paths()) {
    const std::string trimmed = path.ends_with('\\') ? path.substr(0, path.size() - 1) : path;
    const std::uint32_t attributes = tree.find(trimmed)->attributes;
    entries.push_back(std::string(attributes & 0x02 ? "H" : "-") + (attributes & 0x04 ? "S " : "- ") + path);
  }
  return entries;
}

MemoryTree treeOf(const std::filesystem::path& image, const std::string& start) {
  FatVolume volume(std::make_unique<ImageFile>(image.string()));
  HostFiles noFiles;
  ImageFileSystem fileSystem(volume, start[0], noFiles);
  ImageNames names(fileSystem);
  return MemoryTree::read(names, start);
}

void buildNamesTree(FatImage& image) {
  image.makeFolder("/Names");
  image.addFiles("/Names",
                 {"100% sure.txt", "Salt & Pepper.txt", "a^b c.txt", "name.with.dots.txt", "two  spaces.doc"});
  image.makeFolder("/Names/Fish & Chips 100%");
  image.addFiles("/Names/Fish & Chips 100%", {"x.y.z"});
  image.setAttributes("/Names/two  spaces.doc", {"+s"});
}

// The same trees as an 8.3 copy leaves them: short names only.
void buildStrippedWorkTree(FatImage& image) {
  image.makeFolder("/WORK");
  image.addFiles("/WORK", {"LFNRENEW.BAT", "PROJEC~1.TXT", "README.TXT"});
  image.makeFolder("/WORK/OLDREP~1");
  image.makeFolder("/WORK/TEMP");
  image.addFiles("/WORK/OLDREP~1", {"SUMMAR~1.DOC"});
  image.addFiles("/WORK/TEMP", {"SCRATC~1.TMP"});
  image.setAttributes("/WORK/PROJEC~1.TXT", {"+h"});
  image.setAttributes("/WORK/OLDREP~1/SUMMAR~1.DOC", {"+h", "+s"});
}

void buildStrippedNamesTree(FatImage& image) {
  image.makeFolder("/NAMES");
  image.addFiles("/NAMES", {"100%SU~1.TXT", "SALT&P~1.TXT", "A^BC~1.TXT", "NAMEWI~1.TXT", "TWOSPA~1.DOC"});
  image.makeFolder("/NAMES/FISH&C~1");
  image.addFiles("/NAMES/FISH&C~1", {"XY~1.Z"});
  image.setAttributes("/NAMES/TWOSPA~1.DOC", {"+s"});
}

struct RestoreCase {
  const char* name;
  void (*buildOriginal)(FatImage&);
  void (*buildStripped)(FatImage&);
  std::string start;
  std::string report;
};

class CheckRestores : public testing::TestWithParam<RestoreCase> {};

TEST_P(CheckRestores, EveryLineSucceedsAndGivesBackTheLongNames) {
  const RestoreCase& test = GetParam();
  ScratchFolder scratch;
  FatImage original(scratch.Path() / "original.img", 16);
  test.buildOriginal(original);
  FatImage stripped(scratch.Path() / "stripped.img", 12);
  test.buildStripped(stripped);
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), test.start, "--debug", "-o", batch}).status, 0);

  const ToolRun run = tarvexImage({"check", batch, stripped.Path().string(), test.start});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, test.report);
  const std::string startFolder = test.start + "\\";
  MemoryTree simulated = treeOf(stripped.Path(), startFolder);
  std::ifstream input(batch, std::ios::binary);
  BatchReader reader(input);
  BatchRun(simulated.open(), startFolder).run(reader);
  MemoryTree expected = treeOf(original.Path(), startFolder);
  EXPECT_EQ(entriesOf(simulated), entriesOf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Trees, CheckRestores,
    testing::Values(RestoreCase{"WorkedExample", buildWorkTree, buildStrippedWorkTree, "C:\\Work",
                                "All 13 attrib and ren lines would succeed; 5 long filename(s) would be restored.\n"},
                    RestoreCase{"SpecialCharacters", buildNamesTree, buildStrippedNamesTree, "C:\\Names",
                                "All 16 attrib and ren lines would succeed; 7 long filename(s) would be restored.\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CheckHostFolder, AFolderOfShortNamesTakesEveryLine) {
  ScratchFolder scratch;
  FatImage original(scratch.Path() / "original.img", 12);
  buildWorkTree(original);
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  const std::filesystem::path folder = scratch.Path() / "WORK";
  for (const char* path : {"OLDREP~1", "TEMP"}) std::filesystem::create_directories(folder / path);
  for (const char* path :
       {"LFNRENEW.BAT", "PROJEC~1.TXT", "README.TXT", "OLDREP~1/SUMMAR~1.DOC", "TEMP/SCRATC~1.TMP"}) {
    std::ofstream{folder / path};
  }

  const ToolRun run = tarvexImage({"check", batch, "--dir", folder.string()});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "All 13 attrib and ren lines would succeed; 5 long filename(s) would be restored.\n");
}

TEST(CheckHostFolder, TakesStepsIntoAFolderAndTheNoteOnLongLinesAsTheBatchFileDoes) {
  ScratchFolder scratch;
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  std::vector<std::string> lines = headerLines();
  lines.insert(lines.begin() + 1,
               {"rem Some lines are longer than the 127 characters a DOS box takes. Windows 95,",
                "rem 98 and ME run them with shell=c:\\windows\\command.com /u:250 /p in CONFIG.SYS"});
  for (const char* line :
       {"echo Entering folder C:\\Work\\", "ren \"LONGON~1\" \"LFN00000\"", "ren \"LFN00000\" \"Long one\"",
        "echo Entering folder C:\\Work\\Long one\\", "if not exist \"Long one\\A.TXT\" goto T0000001",
        "cd \"Long one\"", "ren \"DEEPNA~1.TXT\" \"LFN00001\"", "ren \"LFN00001\" \"Deep name.txt\"", "cd ..",
        ":T0000001", "echo Leaving folder C:\\Work\\Long one\\", "echo Leaving folder C:\\Work\\",
        "echo 2 long filename(s) restored", "pause", ":END"}) {
    lines.push_back(line);
  }
  std::ofstream(batch, std::ios::binary) << crlfLines(lines);
  const std::filesystem::path folder = scratch.Path() / "WORK";
  std::filesystem::create_directories(folder / "LONGON~1");
  for (const char* path : {"LONGON~1/A.TXT", "LONGON~1/DEEPNA~1.TXT"}) std::ofstream{folder / path};

  const ToolRun run = tarvexImage({"check", batch, "--dir", folder.string()});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "All 4 attrib and ren lines would succeed; 2 long filename(s) would be restored.\n");
}

class CheckFindsFaults : public testing::Test {
 protected:
  CheckFindsFaults() { buildStrippedWorkTree(image); }

  ToolRun check(const std::vector<std::string>& body, const std::string& count) {
    std::ofstream(batch, std::ios::binary) << batchFile(body, count);
    return tarvexImage({"check", batch, image.Path().string(), "C:\\Work"});
  }

  ScratchFolder scratch;
  FatImage image{scratch.Path() / "stripped.img", 12};
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
};

TEST_F(CheckFindsFaults, ReportsAMissingSourceAndATakenTargetLineByLine) {
  const ToolRun run = check(
      {"echo Entering folder C:\\Work\\", "ren \"NOSUCH~1.TXT\" \"No such file.txt\"", "ren \"README.TXT\" \"temp\"",
       "ren \"OLDREP~1\" \"LFN00000\"", "ren \"LFN00000\" \"Old reports\"", "echo Leaving folder C:\\Work\\"},
      "3");

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, batch +
                         ":15: ren \"NOSUCH~1.TXT\" \"No such file.txt\"\n"
                         "    no NOSUCH~1.TXT to rename\n" +
                         batch +
                         ":16: ren \"README.TXT\" \"temp\"\n"
                         "    temp already exists\n"
                         "2 line(s) would fail; 1 of 3 long filename(s) would be restored.\n");
}

struct FaultCase {
  std::string line;
  std::string reason;
};

class CheckFindsFault : public CheckFindsFaults, public testing::WithParamInterface<FaultCase> {};

TEST_P(CheckFindsFault, NamesWhyTheLineWouldFail) {
  const ToolRun run =
      check({"echo Entering folder C:\\Work\\", GetParam().line, "echo Leaving folder C:\\Work\\"}, "1");

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, batch + ":15: " + GetParam().line + "\n    " + GetParam().reason +
                         "\n1 line(s) would fail; 0 of 1 long filename(s) would be restored.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckFindsFault,
    testing::Values(
        FaultCase{"ren \"PROJEC~1.TXT\" \"Project notes.txt\"",
                  "PROJEC~1.TXT is hidden or system, which ren cannot see"},
        FaultCase{"ren \"README.TXT\" \"Why?.txt\"", "a DOS box cannot take the name Why?.txt: it holds \"?\""},
        FaultCase{"ren \"README.TXT\" \"a<b>.txt\"", "a DOS box cannot take the name a<b>.txt: it holds \"<\""},
        FaultCase{"ren \"README.TXT\" \"Readme.\"",
                  "a DOS box cannot take the name \"Readme.\": Windows drops a trailing dot or space"},
        FaultCase{"ren \"README.TXT\" \"aux.txt\"", "a DOS box cannot take the name aux.txt: it names a device"},
        FaultCase{"ren \"OLDREP~1\\NONE.DOC\" \"None at all.doc\"", "no OLDREP~1\\NONE.DOC to rename"},
        FaultCase{"ren \"README.TXT\\X\" \"Y\"", "no README.TXT\\X to rename"},
        FaultCase{"ren \"README.TXT\" \"" + std::string(252, 'n') + "\"",
                  "the new path would be 260 characters long, more than 259"}));

TEST_F(CheckFindsFaults, SaysWhenTheFileWasWrittenForAnotherFolder) {
  const ToolRun run = check({"echo Entering folder C:\\Other\\", "echo Leaving folder C:\\Other\\"}, "0");

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, batch +
                         ":14: echo Entering folder C:\\Other\\\n"
                         "    the batch file was written for C:\\Other\\, not for C:\\Work\\\n"
                         "1 line(s) would fail; 0 of 0 long filename(s) would be restored.\n");
}

struct ForeignCase {
  const char* name;
  std::string bytes;
  std::string problem;
};

class CheckRefuses : public testing::TestWithParam<ForeignCase> {};

TEST_P(CheckRefuses, AFileThatIsNotOneOfOurs) {
  ScratchFolder scratch;
  const std::string batch = (scratch.Path() / "OTHER.BAT").string();
  std::ofstream(batch, std::ios::binary) << GetParam().bytes;
  std::filesystem::create_directory(scratch.Path() / "short");

  const ToolRun run = tarvexImage({"check", batch, "--dir", (scratch.Path() / "short").string()});

  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tarvex-image: " + batch + GetParam().problem + "\n");
}

const std::string entering = "echo Entering folder C:\\Work\\";

INSTANTIATE_TEST_SUITE_P(
    Files, CheckRefuses,
    testing::Values(
        ForeignCase{"Empty", "", " is not a restoration batch file this program writes: it is empty"},
        ForeignCase{"LineFeedsOnly", "@echo off\nren a b\n",
                    " line 1 is not a restoration batch file this program writes: a line ends without CR LF"},
        ForeignCase{"NoLineEndAtTheEnd", crlfLines(headerLines()) + "echo Entering folder C:\\Work\\",
                    " is not a restoration batch file this program writes: its last line does not end with CR LF"},
        ForeignCase{"NulByte", batchFile({entering, std::string("ren \"A.TXT\" \"a") + '\0' + "b.txt\""}, "1"),
                    " line 15 is not a restoration batch file this program writes: it holds a NUL byte"},
        ForeignCase{
            "LineLongerThanAnyWeWrite",
            batchFile({"echo Entering folder C:\\" + std::string(1 << 20, 'a') + "\\"}, "0"),
            " line 14 is not a restoration batch file this program writes: a line is longer than any this program writes"},
        ForeignCase{
            "EmptyLinesForever", crlfLines(headerLines()) + crlfLines(std::vector<std::string>(100000)),
            " line 14 is not a restoration batch file this program writes: not a line of a restoration batch file"},
        ForeignCase{"GoesOnAfterTheEnd", batchFile({entering}, "0") + "ren \"A.TXT\" \"b.txt\"\r\n",
                    " line 18 is not a restoration batch file this program writes: it goes on after \":END\""},
        ForeignCase{
            "OtherHeader", crlfLines({"@echo off", "ren a b"}),
            " line 2 is not a restoration batch file this program writes: not the header of a restoration batch file"},
        ForeignCase{"NoFooter", crlfLines(headerLines()),
                    " is not a restoration batch file this program writes: it has no footer"},
        ForeignCase{
            "OtherCommand", batchFile({entering, "del \"README.TXT\""}, "0"),
            " line 15 is not a restoration batch file this program writes: not a line of a restoration batch file"},
        ForeignCase{
            "LonePercent", batchFile({entering, "ren \"100%SU~1.TXT\" \"100% sure.txt\""}, "1"),
            " line 15 is not a restoration batch file this program writes: not a line of a restoration batch file"},
        ForeignCase{
            "UnescapedAmpersandInEcho", batchFile({"echo Entering folder C:\\Salt & Pepper\\"}, "0"),
            " line 14 is not a restoration batch file this program writes: not a line of a restoration batch file"},
        ForeignCase{
            "MixedAttributeSigns", batchFile({entering, "attrib -H +S \"README.TXT\""}, "0"),
            " line 15 is not a restoration batch file this program writes: not a line of a restoration batch file"},
        ForeignCase{
            "PathInTarget", batchFile({entering, "ren \"A.TXT\" \"sub\\b.txt\""}, "1"),
            " line 15 is not a restoration batch file this program writes: not a line of a restoration batch file"},
        ForeignCase{"CountWithoutCommas", batchFile({entering}, "1000"),
                    " line 15 is not a restoration batch file this program writes: not the count line of the footer"},
        ForeignCase{"StepIntoAnotherFolderThanItsGuardTests",
                    batchFile({entering, "if not exist \"Long one\\A.TXT\" goto T0000001", "cd \"Other one\""}, "0"),
                    " line 16 is not a restoration batch file this program writes: not the step its guard tests"},
        ForeignCase{
            "GuardWithoutItsStep",
            batchFile({entering, "if not exist \"Long one\\A.TXT\" goto T0000001", "ren \"A.TXT\" \"b.txt\""}, "1"),
            " line 16 is not a restoration batch file this program writes: not the step its guard tests"},
        ForeignCase{"StepBackThatNoStepTook", batchFile({entering, "cd .."}, "0"),
                    " line 15 is not a restoration batch file this program writes: a step back that no step took"},
        ForeignCase{
            "StepBackFurtherThanTheStep",
            batchFile({entering, "if not exist \"Long one\\A.TXT\" goto T0000001", "cd \"Long one\"", "cd ..\\.."},
                      "0"),
            " line 17 is not a restoration batch file this program writes: a step back that no step took"},
        ForeignCase{"LabelThatNoStepEndsAt",
                    batchFile({entering, "if not exist \"Long one\\A.TXT\" goto T0000001", "cd \"Long one\"", "cd ..",
                               ":T0000002"},
                              "0"),
                    " line 18 is not a restoration batch file this program writes: a label that no step ends at"},
        ForeignCase{
            "FolderLineInsideAStep",
            batchFile({entering, "if not exist \"Long one\\A.TXT\" goto T0000001", "cd \"Long one\"",
                       "echo Leaving folder C:\\Work\\"},
                      "0"),
            " line 17 is not a restoration batch file this program writes: a folder's echo line inside a step into another folder"},
        ForeignCase{"FooterInsideAStep",
                    batchFile({entering, "if not exist \"Long one\\A.TXT\" goto T0000001", "cd \"Long one\""}, "0"),
                    " line 17 is not a restoration batch file this program writes: the footer inside a step"},
        ForeignCase{"LabelOfAnotherShape",
                    batchFile({entering, "if not exist \"Long one\\A.TXT\" goto RENAME", "cd \"Long one\""}, "0"),
                    " line 15 is not a restoration batch file this program writes: not a step's guard"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
