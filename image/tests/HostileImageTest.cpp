#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/NoDepend.h"
#include "engine/tests/BatchText.h"
#include "image/batch/BatchReader.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

// What a scan of one of the images build-images.py makes must give.
struct HostileCase {
  const char* image;
  std::string start;
  std::vector<std::string> notSaved;  // the names listed on standard error
  std::vector<std::string> damage;    // the damage stepped round, cluster numbers as N
  int renames;
};

class HostileImage : public testing::TestWithParam<HostileCase> {
 protected:
  std::string image() const { return hostileImage(GetParam().image); }

  ScratchFolder scratch;
  std::string output = (scratch.Path() / "LFNRENEW.BAT").string();
};

// The lines of err, cluster numbers made N.
std::vector<std::string> errLines(const std::string& err) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end = err.find('\n'); end != std::string::npos; from = end + 1, end = err.find('\n', from)) {
    lines.push_back(std::regex_replace(err.substr(from, end - from), std::regex("cluster [0-9]+"), "cluster N"));
  }
  return lines;
}

std::vector<std::string> expectedErr(const HostileCase& test, const std::string& image) {
  std::vector<std::string> lines;
  if (!test.notSaved.empty()) {
    lines.push_back("tarvex-image: " + std::to_string(test.notSaved.size()) +
                    " name(s) not saved: a DOS box cannot give them back exactly and safely:");
    for (const std::string& name : test.notSaved) lines.push_back("    " + name);
  }
  for (const std::string& line : test.damage) lines.push_back("tarvex-image: " + image + ": " + line);
  return lines;
}

TEST_P(HostileImage, ScanWritesOnlySafeLinesVisitsEachFolderOnceAndCheckTakesEveryOne) {
  const HostileCase& test = GetParam();

  const ToolRun scan = tarvexImage({"scan", image(), test.start, "-o", output});

  const bool problems = !test.notSaved.empty() || !test.damage.empty();
  EXPECT_EQ(scan.status, problems ? 1 : 0);
  EXPECT_EQ(errLines(scan.err), expectedErr(test, image()));
  const BatchScript script = parseBatchScript(fileBytes(output));
  EXPECT_EQ(script.footerCount, test.renames);
  std::set<std::string> entered;
  for (const BatchLine& line : script.body) {
    if (line.kind == BatchLine::Kind::enteringFolder) {
      EXPECT_TRUE(entered.insert(line.path).second) << line.path;
    }
  }

  // The image itself holds every entry by its short name: every line must succeed on it.
  const ToolRun check = tarvexImage({"check", output, image(), test.start});

  EXPECT_EQ(check.status, test.damage.empty() ? 0 : 1) << check.out;
  EXPECT_TRUE(check.out.starts_with("All ")) << check.out;
  EXPECT_TRUE(check.out.ends_with("; " + formatThousands(test.renames) + " long filename(s) would be restored.\n"))
      << check.out;
}

std::vector<std::string> aliasesNotFollowed() {
  std::vector<std::string> lines;
  std::string path = "\\LEVEL01";
  std::vector<std::string> parents;
  for (int level = 2; level <= 20; ++level) {
    const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    lines.insert(lines.begin(), "folder " + path + "\\ALIAS" + number + " leads to " + path + "\\LEVEL" + number +
                                    ", which was read already; not followed");
    path += "\\LEVEL" + number;
  }
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Images, HostileImage,
    testing::Values(
        HostileCase{"names",
                    "C:\\Work",
                    {"C:\\Work\\a^M^Jecho INJECTED>C:\\PWNED.TXT", "C:\\Work\\a\" & echo INJECTED & \"",
                     "C:\\Work\\x | echo INJECTED", "C:\\Work\\less<than.txt", "C:\\Work\\tab^Ihere.txt",
                     "C:\\Work\\back\\slash.txt", "C:\\Work\\star*.txt", "C:\\Work\\colon:.txt", "C:\\Work\\???.txt",
                     "C:\\Work\\   ", "C:\\Work\\...", "C:\\Work\\trailing.", "C:\\Work\\aux.txt",
                     "C:\\Work\\Newline short.txt", "C:\\Work\\Quote short.txt", "C:\\Work\\A|B"},
                    {},
                    6},
        HostileCase{"loops",
                    "C:\\Work",
                    {"C:\\Work\\", "C:\\Work\\\\"},
                    {"folder \\Work: a second entry named \"\"; left out",
                     "folder \\Work: a second entry named \"\\\"; left out",
                     "folder \\Work: a second entry named \".\"; left out",
                     "folder \\Work: a second entry named \"Real folder\"; left out",
                     "folder \\Work\\Real folder\\Up one leads back to \\Work, which holds it; not followed",
                     "folder \\Work\\Loop back leads back to \\Work, which holds it; not followed",
                     "folder \\Work\\To root leads back to \\, which holds it; not followed",
                     "folder \\Work\\Cross link leads to \\Work\\Real folder, which was read already; not followed"},
                    6},
        HostileCase{"crosslinks", "C:\\", {}, aliasesNotFollowed(), 1},
        HostileCase{
            "sharedchains",
            "C:\\Nest",
            {},
            {"folder \\Nest\\Twin B: its cluster chain runs into cluster N, which another folder's chain holds; "
             "not followed",
             "folder \\Nest\\N001: its cluster chain runs into cluster N, which another folder's chain holds; "
             "not followed"},
            2},
        HostileCase{"manynames", "C:\\Many", {}, {}, 16000}),
    [](const auto& info) { return info.param.image; });

// The names that are safe come back with every byte; the others get no line at all.
TEST_F(HostileImage, OnlyTheSafeNamesOfAPartlyUnsafeFolderGetLines) {
  const ToolRun scan = tarvexImage({"scan", hostileImage("names"), "C:\\Work", "-o", output});

  EXPECT_EQ(scan.out, "Wrote " + output +
                          ": 6 long filename(s) to restore in C:\\Work\\\n"
                          "Copy it into C:\\Work\\ on that disk and run it there, in a Windows DOS box.\n");
  EXPECT_EQ(
      fileBytes(output),
      batchFile({"echo Entering folder C:\\Work\\", "ren \"PLAINL~1.TXT\" \"LFN00000\"",
                 "ren \"LFN00000\" \"Plain long name.txt\"", "ren \"100~1.TXT\" \"LFN00001\"",
                 "ren \"LFN00001\" \"100%% & ^sure.txt\"", "ren \"CAF~1.TXT\" \"LFN00002\"",
                 "ren \"LFN00002\" \"Caf\x82 menu.txt\"", "attrib -H \"HIDDEN~1.TXT\"",
                 "ren \"HIDDEN~1.TXT\" \"LFN00003\"", "ren \"LFN00003\" \"Hidden long name.txt\"",
                 "attrib +H \"Hidden long name.txt\"", "ren \"SAFEFO~1\" \"LFN00004\"",
                 "ren \"LFN00004\" \"Safe folder\"", "echo Entering folder C:\\Work\\Safe folder\\",
                 "ren \"Safe folder\\INSIDE~1.TXT\" \"LFN00005\"", "ren \"Safe folder\\LFN00005\" \"Inside safe.txt\"",
                 "echo Leaving folder C:\\Work\\Safe folder\\", "echo Leaving folder C:\\Work\\"},
                "6"));
}

}  // namespace
