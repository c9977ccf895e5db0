#include <gtest/gtest.h>

#include <map>

#include "engine/tests/BatchText.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

std::string tempName(int number) {
  const std::string digits = std::to_string(number);
  return "LFN" + std::string(5 - digits.size(), '0') + digits;
}

std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

class ScanFatType : public testing::TestWithParam<int> {
 protected:
  ScratchFolder scratch;
  FatImage image{scratch.Path() / "disk.img", GetParam()};
  std::string output = (scratch.Path() / "LFNRENEW.BAT").string();

  ToolRun scan(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"scan", image.Path().string()});
    arguments.insert(arguments.end(), {"-o", output});
    return tarvexImage(arguments);
  }
};

TEST_P(ScanFatType, WorkedExampleGivesItsExactBytes) {
  buildWorkTree(image);

  const ToolRun run = scan({"C:\\Work", "--exclude", "C:\\Work\\TEMP", "--debug"});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote " + output +
                         ": 4 long filename(s) to restore in C:\\Work\\\n"
                         "Copy it into C:\\Work\\ on that disk and run it there, in a Windows DOS box.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(fileBytes(output), workedExampleBatch());
}

TEST_P(ScanFatType, EscapesAndMendsNamesWithAmpersandPercentCaretSpacesAndDots) {
  image.addFiles("/", {"100% sure.txt", "Salt & Pepper.txt", "a^b c.txt", "name.with.dots.txt", "two  spaces.doc",
                       "Caf\xC3\xA9.txt"});
  image.makeFolder("/Fish & Chips 100%");
  image.addFiles("/Fish & Chips 100%", {"x.y.z"});
  image.setAttributes("/two  spaces.doc", {"+s"});

  const ToolRun run = scan({"D:", "--debug"});

  EXPECT_EQ(run.status, 0) << run.err;
  // The long name in code page 437 (e-acute 82), its short name upper-cased by mtools (E-acute 90).
  EXPECT_EQ(fileBytes(output), batchFile({"echo Entering folder D:\\",
                                          "echo Renaming 100%%SU~1.TXT to 100%% sure.txt",
                                          "ren \"100%%SU~1.TXT\" \"LFN00000\"",
                                          "ren \"LFN00000\" \"100%% sure.txt\"",
                                          "echo Renaming SALT^&P~1.TXT to Salt ^& Pepper.txt",
                                          "ren \"SALT&P~1.TXT\" \"LFN00001\"",
                                          "ren \"LFN00001\" \"Salt & Pepper.txt\"",
                                          "echo Renaming A^^BC~1.TXT to a^^b c.txt",
                                          "ren \"A^BC~1.TXT\" \"LFN00002\"",
                                          "ren \"LFN00002\" \"a^b c.txt\"",
                                          "echo Renaming NAMEWI~1.TXT to name.with.dots.txt",
                                          "ren \"NAMEWI~1.TXT\" \"LFN00003\"",
                                          "ren \"LFN00003\" \"name.with.dots.txt\"",
                                          "echo Renaming TWOSPA~1.DOC to two  spaces.doc",
                                          "attrib  -S \"TWOSPA~1.DOC\"",
                                          "ren \"TWOSPA~1.DOC\" \"LFN00004\"",
                                          "ren \"LFN00004\" \"two  spaces.doc\"",
                                          "attrib  +S \"two  spaces.doc\"",
                                          "echo Renaming CAF\x90.TXT to Caf\x82.txt",
                                          "ren \"CAF\x90.TXT\" \"Caf\x82.txt\"",
                                          "echo Renaming FISH^&C~1 to Fish ^& Chips 100%%",
                                          "ren \"FISH&C~1\" \"LFN00005\"",
                                          "ren \"LFN00005\" \"Fish & Chips 100%%\"",
                                          "echo Entering folder D:\\Fish ^& Chips 100%%\\",
                                          "echo Renaming Fish ^& Chips 100%%\\XY~1.Z to x.y.z",
                                          "ren \"Fish & Chips 100%%\\XY~1.Z\" \"LFN00006\"",
                                          "ren \"Fish & Chips 100%%\\LFN00006\" \"x.y.z\"",
                                          "echo Leaving folder D:\\Fish ^& Chips 100%%\\",
                                          "echo Leaving folder D:\\"},
                                         "8"));
}

INSTANTIATE_TEST_SUITE_P(Fat, ScanFatType, testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

// Twelve nested folders, each with one long-named file; the depth option
// decides how many of them are entered.
struct DepthCase {
  const char* name;
  std::vector<std::string> option;
  int levelsEntered;
};

class ScanDepth : public testing::TestWithParam<DepthCase> {
 protected:
  static constexpr int levels = 12;

  // One image for every case: building it takes two dozen mtools calls.
  static void SetUpTestSuite() {
    scratch = new ScratchFolder;
    image = new FatImage(scratch->Path() / "deep.img", 16);
    std::string folder;
    for (int level = 1; level <= levels; ++level) {
      folder += "/Nested level " + twoDigits(level);
      image->makeFolder(folder);
      image->addFiles(folder, {"Deep file " + twoDigits(level) + ".txt"});
    }
  }
  static void TearDownTestSuite() {
    delete image;
    delete scratch;
  }

  static ScratchFolder* scratch;
  static FatImage* image;
};

ScratchFolder* ScanDepth::scratch = nullptr;
FatImage* ScanDepth::image = nullptr;

// From level 7 on, a ren line below the start folder would pass 127
// characters: the batch file reaches the folder in steps, each ending in the
// level given here and guarded by its "Deep file", and writes the lines from there.
const std::map<int, std::vector<int>> stepsOfLevel = {
    {7, {2}}, {8, {3}}, {9, {4}}, {10, {5}}, {11, {6}}, {12, {6, 7}},
};

TEST_P(ScanDepth, EntersAsManyNestedLevelsAsAsked) {
  const std::string output = (scratch->Path() / "out.bat").string();
  std::vector<std::string> arguments = {"scan", image->Path().string(), "E:\\Nested level 01", "-o", output};
  arguments.insert(arguments.end(), GetParam().option.begin(), GetParam().option.end());

  const ToolRun run = tarvexImage(arguments);

  std::vector<std::string> body;
  std::vector<std::string> entered;
  std::string subPath;
  int renames = 0;
  int labels = 0;
  const auto levelsFrom = [](int first, int last) {
    std::string path;
    for (int level = first; level <= last; ++level)
      path += (level > first ? "\\" : "") + ("Nested level " + twoDigits(level));
    return path;
  };
  for (int level = 1; level <= GetParam().levelsEntered; ++level) {
    entered.push_back("E:\\Nested level 01\\" + subPath);
    body.push_back("echo Entering folder " + entered.back());
    const std::vector<int> steps = stepsOfLevel.contains(level) ? stepsOfLevel.at(level) : std::vector<int>{};
    std::vector<std::string> stepsBack;
    int reached = 1;
    for (const int stepTo : steps) {
      const std::string label = "T" + std::string(6, '0') + std::to_string(++labels);
      body.push_back("if not exist \"" + levelsFrom(reached + 1, stepTo) + "\\Deep file " + twoDigits(stepTo) +
                     ".txt\" goto " + label);
      body.push_back("cd \"" + levelsFrom(reached + 1, stepTo) + "\"");
      std::string back = "cd ..";
      for (int up = reached + 2; up <= stepTo; ++up) back += "\\..";
      stepsBack.insert(stepsBack.begin(), {back, ":" + label});
      reached = stepTo;
    }
    const std::string from = reached < level ? levelsFrom(reached + 1, level) + "\\" : "";
    body.push_back("ren \"" + from + "DEEPFI~1.TXT\" \"" + tempName(renames) + "\"");
    body.push_back("ren \"" + from + tempName(renames) + "\" \"Deep file " + twoDigits(level) + ".txt\"");
    ++renames;
    if (level < levels) {
      body.push_back("ren \"" + from + "NESTED~1\" \"" + tempName(renames) + "\"");
      body.push_back("ren \"" + from + tempName(renames) + "\" \"Nested level " + twoDigits(level + 1) + "\"");
      ++renames;
    }
    body.insert(body.end(), stepsBack.begin(), stepsBack.end());
    if (level == levels) break;
    subPath += "Nested level " + twoDigits(level + 1) + "\\";
  }
  for (const std::string& line : body) EXPECT_LE(line.find("ren ") == 0 ? line.size() : 0, 127u) << line;
  for (auto folder = entered.rbegin(); folder != entered.rend(); ++folder) {
    body.push_back("echo Leaving folder " + *folder);
  }
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fileBytes(output), batchFile(body, std::to_string(renames)));
}

INSTANTIATE_TEST_SUITE_P(Levels, ScanDepth,
                         testing::Values(DepthCase{"Default", {}, 12}, DepthCase{"All", {"--depth", "All"}, 12},
                                         DepthCase{"None", {"--depth", "None"}, 1},
                                         DepthCase{"UpToTwo", {"--depth", "2"}, 3},
                                         DepthCase{"UpToZero", {"--depth", "0"}, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(Scan, FolderOfAThousandLongNamesGivesOneRenameEach) {
  ScratchFolder scratch;
  FatImage image(scratch.Path() / "many.img", 12);
  image.makeFolder("/Many");
  std::vector<std::string> names;
  for (int i = 1; i <= 1000; ++i) {
    const std::string number = std::to_string(i);
    // Names that differ in their first characters: mtools takes minutes over
    // a thousand names that share them.
    names.push_back(std::string(4 - number.size(), '0') + number + " long name.txt");
  }
  image.addFiles("/Many", names);
  const std::string output = (scratch.Path() / "many.bat").string();

  const ToolRun run = tarvexImage({"scan", image.Path().string(), "A:\\Many", "-o", output});

  std::vector<std::string> body = {"echo Entering folder A:\\Many\\"};
  int temp = 0;
  for (const auto& [shortName, longName] : mtoolsListing(image.Path(), "/Many")) {
    body.push_back("ren \"" + shortName + "\" \"" + tempName(temp) + "\"");
    body.push_back("ren \"" + tempName(temp) + "\" \"" + longName + "\"");
    ++temp;
  }
  body.push_back("echo Leaving folder A:\\Many\\");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(temp, 1000);
  EXPECT_EQ(fileBytes(output), batchFile(body, "1,000"));
}

}  // namespace
