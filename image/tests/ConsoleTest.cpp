#include <gtest/gtest.h>

#include <fstream>

#include "image/CommandHelp.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

using ConsoleConventions = WorkTreeImage;

TEST_F(ConsoleConventions, VersionIsTheProgramsOwn) {
  for (const std::string word : {"--version", "-V"}) {
    const ToolRun run = tarvexImage({word});

    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.out, "tarvex-image 3.6\n") << word;
    EXPECT_EQ(run.err, "") << word;
  }
}

// COMMAND --help (wherever it stands but as a value) and help COMMAND give
// that command's block of the program's help, and nothing else.
TEST_F(ConsoleConventions, EachCommandHasItsOwnHelp) {
  const std::string programHelpText = tarvexImage({"--help"}).out;
  for (const CommandHelp& help : commandHelps()) {
    const std::string name(help.name);
    EXPECT_NE(programHelpText.find(help.usage), std::string::npos) << name;
    EXPECT_NE(programHelpText.find(help.description), std::string::npos) << name;
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{name, "--help"}, {name, "-h"}, {"help", name}, {"-q", name, image, "--help"}}) {
      const ToolRun run = tarvexImage(words);

      EXPECT_EQ(run.status, 0) << testing::PrintToString(words);
      EXPECT_EQ(run.out, commandHelpText(help)) << testing::PrintToString(words);
      EXPECT_EQ(run.err, "") << testing::PrintToString(words);
    }
    EXPECT_TRUE(
        commandHelpText(help).starts_with("Usage:\n" + std::string(help.usage) + "\n" + std::string(help.description)))
        << name;
  }
  EXPECT_EQ(tarvexImage({"help"}).out, programHelpText);
  EXPECT_EQ(tarvexImage({"-h"}).out, programHelpText);
}

struct StatusCase {
  std::vector<std::string> words;  // IMAGE, BATCH, NOTFAT, TEXT and OUT stand for the fixture's files
  int status;
};

// The exit status of every kind of command line (130, a scan stopped by
// Ctrl+C, is shown where the scan is stopped, in the tests of its output file).
TEST_F(ConsoleConventions, EachCommandLineEndsWithItsDocumentedStatus) {
  const std::string notFat = (scratch.Path() / "notfat.img").string();
  std::ofstream(notFat, std::ios::binary) << std::string(4096, 'x');
  const std::string text = (scratch.Path() / "notes.txt").string();
  std::ofstream(text, std::ios::binary) << "a text file\r\nof a person's own\r\n";
  const std::string output = (scratch.Path() / "out.bat").string();
  const std::vector<StatusCase> cases = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"--version"}, 0},
      {{"-V"}, 0},
      {{"--help"}, 0},
      {{"help", "undo"}, 0},
      {{"help", "frobnicate"}, 2},
      {{"help", "scan", "check"}, 2},
      {{"scan"}, 2},
      {{"scan", "IMAGE", "C:\\Work", "--frobnicate", "-o", "OUT"}, 2},
      {{"scan", "IMAGE", "Work", "-o", "OUT"}, 2},
      {{"scan", "IMAGE", "C:\\Work", "-o", "OUT"}, 0},
      {{"scan", "IMAGE", "C:\\Work", "--depth", "all", "-o", "OUT"}, 0},
      {{"scan", "IMAGE", "C:\\Work", "--depth", "NONE", "-o", "OUT"}, 0},
      {{"scan", "IMAGE", "C:\\Work", "--depth", "most", "-o", "OUT"}, 2},
      {{"scan", "IMAGE", "C:\\Work", "--exclude", "D:\\Work\\TEMP", "-o", "OUT"}, 0},
      {{"scan", "IMAGE", "C:\\Missing", "-o", "OUT"}, 1},
      {{"scan", "NOTFAT", "C:\\Work", "-o", "OUT"}, 2},
      {{"scan", "IMAGE.missing", "C:\\Work", "-o", "OUT"}, 1},
      {{"check", "BATCH", "IMAGE", "C:\\Work"}, 0},
      {{"check", "BATCH", "IMAGE", "C:\\Work\\TEMP"}, 1},
      {{"check", "TEXT", "IMAGE", "C:\\Work"}, 2},
      {{"check", "BATCH", "NOTFAT", "C:\\Work"}, 2},
      {{"check", "BATCH", "IMAGE", "C:\\Work", "--complete"}, 0},
      {{"check", "BATCH", "--dir"}, 2},
      {{"restore", "BATCH", "IMAGE", "C:\\Work", "--dry-run"}, 0},
      {{"restore", "TEXT", "IMAGE", "C:\\Work"}, 2},
      {{"strip", "BATCH", "NOTFAT", "C:\\Work"}, 2},
      {{"strip", "BATCH", "IMAGE"}, 2},
      {{"ls", "IMAGE", "C:\\Work"}, 0},
      {{"ls", "IMAGE", "C:\\Missing"}, 1},
      {{"ls", "NOTFAT"}, 2},
      {{"ls"}, 2},
      {{"undo", "IMAGE"}, 0},
      {{"undo", "IMAGE", "--force", "--frobnicate"}, 2},
  };
  for (const StatusCase& c : cases) {
    std::vector<std::string> words;
    for (const std::string& word : c.words) {
      words.push_back(word == "IMAGE"           ? image
                      : word == "IMAGE.missing" ? image + ".missing"
                      : word == "BATCH"         ? batch
                      : word == "NOTFAT"        ? notFat
                      : word == "TEXT"          ? text
                      : word == "OUT"           ? output
                                                : word);
    }
    const ToolRun run = tarvexImage(words);

    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.words) << "\n" << run.out << run.err;
  }
  EXPECT_TRUE(imageBytes(image) == before);
}

// -q leaves the errors, and the lines that would fail, alone.
TEST_F(ConsoleConventions, QuietLeavesOnlyErrorsAndFailingLines) {
  const std::string output = (scratch.Path() / "out.bat").string();
  const ToolRun scan = tarvexImage({"-q", "scan", image, "C:\\Work", "-o", output});
  const ToolRun check = tarvexImage({"check", batch, image, "C:\\Work", "-q"});
  const ToolRun failing = tarvexImage({"check", "-q", batch, image, "C:\\Work\\TEMP"});
  const ToolRun loud = tarvexImage({"check", batch, image, "C:\\Work\\TEMP"});
  const ToolRun refused = tarvexImage({"scan", "-q", image, "Work"});
  const ToolRun toStandardOutput = tarvexImage({"scan", image, "C:\\Work", "-o", "-", "-q"});

  EXPECT_EQ(scan.status, 0);
  EXPECT_EQ(scan.out + scan.err, "");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out + check.err, "");
  EXPECT_EQ(failing.status, 1);
  const std::string summary = "14 line(s) would fail; 0 of 5 long filename(s) would be restored.\n";
  ASSERT_TRUE(loud.out.ends_with(summary)) << loud.out;
  EXPECT_EQ(failing.out, loud.out.substr(0, loud.out.size() - summary.size()));
  EXPECT_EQ(failing.err, "");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \"Work\"\n");
  EXPECT_EQ(toStandardOutput.out, fileBytes(batch));
  EXPECT_EQ(toStandardOutput.err, "");
}

TEST_F(ConsoleConventions, AnExcludedFolderNotUnderStartIsAWarning) {
  const std::string output = (scratch.Path() / "out.bat").string();
  const ToolRun run = tarvexImage(
      {"scan", image, "C:\\Work", "--exclude", "C:\\Old reports", "--exclude", "c:\\WORK\\temp", "-o", output});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "tarvex-image: warning: --exclude C:\\Old reports\\ is not under C:\\Work\\, so it leaves nothing out\n");
  EXPECT_EQ(run.out, "Wrote " + output +
                         ": 4 long filename(s) to restore in C:\\Work\\\n"
                         "Copy it into C:\\Work\\ on that disk and run it there, in a Windows DOS box.\n");
}

}  // namespace
