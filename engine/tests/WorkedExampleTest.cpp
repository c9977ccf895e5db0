#include <gtest/gtest.h>

#include "engine/tests/BatchText.h"
#include "engine/tests/WorkTree.h"
#include "tests/support/MemoryFileSystem.h"
#include "engine/TreeWalk.h"
#include "tests/support/RunHarness.h"

namespace {

std::string expectedWorkedExample(bool debug) {
  std::vector<std::string> body;
  auto echo = [&](const std::string& line) {
    if (debug) body.push_back(line);
  };
  body.push_back("echo Entering folder C:\\Work\\");
  echo("echo Renaming PROJEC~1.TXT to Project notes.txt");
  body.insert(body.end(), {"attrib -H \"PROJEC~1.TXT\"", "ren \"PROJEC~1.TXT\" \"LFN00000\"",
                           "ren \"LFN00000\" \"Project notes.txt\"", "attrib +H \"Project notes.txt\""});
  echo("echo Renaming README.TXT to Readme.txt");
  body.push_back("ren \"README.TXT\" \"Readme.txt\"");
  echo("echo Renaming OLDREP~1 to Old reports");
  body.insert(body.end(), {"ren \"OLDREP~1\" \"LFN00001\"", "ren \"LFN00001\" \"Old reports\"",
                           "echo Entering folder C:\\Work\\Old reports\\"});
  echo("echo Renaming Old reports\\SUMMAR~1.DOC to Summary 1998.doc");
  body.insert(body.end(),
              {"attrib -H -S \"Old reports\\SUMMAR~1.DOC\"", "ren \"Old reports\\SUMMAR~1.DOC\" \"LFN00002\"",
               "ren \"Old reports\\LFN00002\" \"Summary 1998.doc\"", "attrib +H +S \"Old reports\\Summary 1998.doc\"",
               "echo Leaving folder C:\\Work\\Old reports\\", "echo Skipping exclude folder C:\\Work\\TEMP\\",
               "echo Leaving folder C:\\Work\\TEMP\\", "echo Leaving folder C:\\Work\\"});
  return batchFile(body, "4");
}

class WorkedExample : public testing::TestWithParam<bool> {};

TEST_P(WorkedExample, WritesExactlyTheDocumentedBytes) {
  const bool debug = GetParam();
  MemoryFileSystem fs;
  buildWorkTree(fs);
  RunHarness harness(fs);

  const RecordingProgress& progress =
      harness.run(runListOf({{"C:\\Work", "(LFNrenew.bat in start folder)", "All"}}, {"C:\\Work\\TEMP"}, debug));

  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"), expectedWorkedExample(debug));
  EXPECT_EQ(
      progress.events,
      (std::vector<std::string>{
          "Show", "SetToCancel", "SavingOutputTo C:\\Work\\LFNRENEW.BAT", "ProcessingDirectory C:\\Work\\",
          "LongFilenamesFound 1", "LongFilenamesFound 2", "LongFilenamesFound 3",
          "ProcessingDirectory C:\\Work\\Old reports\\", "LongFilenamesFound 4", "ProcessingDirectory C:\\Work\\",
          "ProcessingDirectory C:\\Work\\TEMP\\", "ProcessingDirectory C:\\Work\\", "doneSuccessfully", "SetToOk"}));
  EXPECT_EQ(harness.fileApiCalls, (std::vector<std::string>{"OEM", "ANSI"}));
  EXPECT_EQ(harness.outcomes, std::vector<RunOutcome>{RunOutcome::allWritten});
  EXPECT_EQ(fs.openSearches(), 0);
  EXPECT_EQ(fs.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(DebugFlag, WorkedExample, testing::Bool(),
                         [](const auto& info) { return info.param ? "DebugOn" : "DebugOff"; });

// Writes down what a walk shows, one text per call.
class RecordingSink final : public WalkSink {
 public:
  void showOutputFile(const std::string& batchFileName) override { events.push_back("output " + batchFileName); }
  void showFolder(const std::string& folder) override { events.push_back("folder " + folder); }
  void showCount(std::int32_t filesFound) override { events.push_back("count " + std::to_string(filesFound)); }

  std::vector<std::string> events;
};

TEST(TreeWalk, WalksTheWorkedExampleOnTheCallersThread) {
  MemoryFileSystem fs;
  buildWorkTree(fs);
  TempNameCounter counter;
  const RunStop stop;
  RecordingSink sink;
  TreeWalk walk(fs, counter, {"c:\\work\\temp", ""}, true, stop);

  EXPECT_EQ(walk.processRow(1, {"C:\\Work", "(LFNrenew.bat in start folder)", "All"}, sink), std::nullopt);

  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"), expectedWorkedExample(true));
  EXPECT_EQ(sink.events,
            (std::vector<std::string>{"output C:\\Work\\LFNRENEW.BAT", "folder C:\\Work\\", "count 1", "count 2",
                                      "count 3", "folder C:\\Work\\Old reports\\", "count 4", "folder C:\\Work\\",
                                      "folder C:\\Work\\TEMP\\", "folder C:\\Work\\"}));
  EXPECT_EQ(walk.processRow(2, {"C:\\Work", "", "All"}, sink), std::nullopt);
  EXPECT_EQ(sink.events.size(), 10u);  // a row with an empty text shows nothing
}

}  // namespace
