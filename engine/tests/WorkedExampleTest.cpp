#include <gtest/gtest.h>

#include "engine/tests/BatchText.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RunHarness.h"

namespace {

constexpr std::uint32_t hidden = 0x02;
constexpr std::uint32_t system = 0x04;
constexpr std::uint32_t archive = 0x20;

void buildWorkTree(MemoryFileSystem& fs) {
  fs.folder("C:\\Work")
      .dots()
      .file("LFNRENEW.BAT")
      .file("Project notes.txt", "PROJEC~1.TXT", archive | hidden)
      .file("Readme.txt", "README.TXT")
      .folder("Old reports", "OLDREP~1")
      .folder("TEMP");
  fs.folder("C:\\Work\\Old reports").dots().file("Summary 1998.doc", "SUMMAR~1.DOC", hidden | system);
  fs.folder("C:\\Work\\TEMP").dots().file("Scratch file.tmp", "SCRATC~1.TMP");
}

std::string expectedWorkedExample(bool debug) {
  std::vector<std::string> body;
  auto echo = [&](const std::string& line) {
    if (debug) body.push_back(line);
  };
  body.push_back("echo Entering folder C:\\Work\\");
  echo("echo Renaming PROJEC~1.TXT to Project notes.txt");
  body.insert(body.end(), {"attrib -H \"PROJEC~1.TXT\"",
                           "ren \"PROJEC~1.TXT\" \"LFN00000\"",
                           "ren \"LFN00000\" \"Project notes.txt\"",
                           "attrib +H \"Project notes.txt\""});
  echo("echo Renaming README.TXT to Readme.txt");
  body.push_back("ren \"README.TXT\" \"Readme.txt\"");
  echo("echo Renaming OLDREP~1 to Old reports");
  body.insert(body.end(), {"ren \"OLDREP~1\" \"LFN00001\"", "ren \"LFN00001\" \"Old reports\"",
                           "echo Entering folder C:\\Work\\Old reports\\"});
  echo("echo Renaming Old reports\\SUMMAR~1.DOC to Summary 1998.doc");
  body.insert(body.end(), {"attrib -H -S \"Old reports\\SUMMAR~1.DOC\"",
                           "ren \"Old reports\\SUMMAR~1.DOC\" \"LFN00002\"",
                           "ren \"Old reports\\LFN00002\" \"Summary 1998.doc\"",
                           "attrib +H +S \"Old reports\\Summary 1998.doc\"",
                           "echo Leaving folder C:\\Work\\Old reports\\",
                           "echo Skipping exclude folder C:\\Work\\TEMP\\",
                           "echo Leaving folder C:\\Work\\TEMP\\",
                           "echo Leaving folder C:\\Work\\"});
  return batchFile(body, "4");
}

class WorkedExample : public testing::TestWithParam<bool> {};

TEST_P(WorkedExample, WritesExactlyTheDocumentedBytes) {
  const bool debug = GetParam();
  MemoryFileSystem fs;
  buildWorkTree(fs);
  RunHarness harness(fs);

  const RecordingProgress& progress = harness.run(
      runListOf({{"C:\\Work", "(LFNrenew.bat in start folder)", "All"}}, {"C:\\Work\\TEMP"}, debug));

  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"), expectedWorkedExample(debug));
  EXPECT_EQ(progress.events,
            (std::vector<std::string>{"Show", "SetToCancel", "SavingOutputTo C:\\Work\\LFNRENEW.BAT",
                                      "ProcessingDirectory C:\\Work\\", "LongFilenamesFound 1",
                                      "LongFilenamesFound 2", "LongFilenamesFound 3",
                                      "ProcessingDirectory C:\\Work\\Old reports\\",
                                      "LongFilenamesFound 4", "ProcessingDirectory C:\\Work\\",
                                      "ProcessingDirectory C:\\Work\\TEMP\\",
                                      "ProcessingDirectory C:\\Work\\", "doneSuccessfully",
                                      "SetToOk"}));
  EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "ANSI"}));
  EXPECT_EQ(harness.outcomes, std::vector<RunOutcome>{RunOutcome::allWritten});
  EXPECT_EQ(fs.openSearches(), 0);
  EXPECT_EQ(fs.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(DebugFlag, WorkedExample, testing::Bool(),
                         [](const auto& info) { return info.param ? "DebugOn" : "DebugOff"; });

}  // namespace
