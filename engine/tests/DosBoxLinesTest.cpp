// Batch lines a Windows 95 DOS box can take: 127 characters each, else the
// folder is reached in steps; a line that cannot fit even so gets a note on
// CONFIG.SYS in the header.
#include "engine/tests/WalkFixture.h"

namespace {

const std::string first = "First folder of fifty characters, give or take one";
const std::string second = "Second folder of fifty characters, give or take";
const std::string notes = "Notes kept in the first folder.txt";
const std::string minutes = "Minutes of the meeting.txt";

// The header with the note, which it holds only when a line stays too long.
std::string notedBatchFile(const std::vector<std::string>& body, const std::string& count) {
  std::string file = batchFile(body, count);
  const std::string note =
      "rem Some lines are longer than the 127 characters a DOS box takes. Windows 95,\r\n"
      "rem 98 and ME run them with shell=c:\\windows\\command.com /u:250 /p in CONFIG.SYS\r\n";
  return file.insert(file.find("\r\n") + 2, note);
}

std::size_t longestRenOrAttribLine(const std::string& file) {
  std::size_t longest = 0;
  for (std::size_t start = 0, end = file.find("\r\n"); end != std::string::npos;
       start = end + 2, end = file.find("\r\n", start)) {
    const std::string_view line = std::string_view(file).substr(start, end - start);
    if (line.starts_with("ren ") || line.starts_with("attrib ")) longest = std::max(longest, line.size());
  }
  return longest;
}

class DosBoxLines : public WalkTest {
 protected:
  // C:\W holds the first folder, which holds notes and the second folder.
  void firstAndSecond(const std::string& inSecond, const std::string& inSecondShort) {
    fs.folder("C:\\W").dots().folder(first, "FIRSTF~1");
    fs.folder("C:\\W\\" + first).dots().file(notes, "NOTESK~1.TXT").folder(second, "SECOND~1");
    fs.folder("C:\\W\\" + first + "\\" + second).dots().file(inSecond, inSecondShort);
  }

  std::vector<std::string> firstLevelLines() const {
    return {"echo Entering folder C:\\W\\",
            "ren \"FIRSTF~1\" \"LFN00000\"",
            "ren \"LFN00000\" \"" + first + "\"",
            "echo Entering folder C:\\W\\" + first + "\\",
            "ren \"" + first + "\\NOTESK~1.TXT\" \"LFN00001\"",
            "ren \"" + first + "\\LFN00001\" \"" + notes + "\"",
            "ren \"" + first + "\\SECOND~1\" \"LFN00002\"",
            "ren \"" + first + "\\LFN00002\" \"" + second + "\"",
            "echo Entering folder C:\\W\\" + first + "\\" + second + "\\"};
  }

  std::vector<std::string> lastLines() const {
    return {"echo Leaving folder C:\\W\\" + first + "\\" + second + "\\", "echo Leaving folder C:\\W\\" + first + "\\",
            "echo Leaving folder C:\\W\\"};
  }

  std::vector<std::string> with(std::vector<std::string> lines, const std::vector<std::string>& more) const {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  }
};

TEST_F(DosBoxLines, AFolderWhoseLinesWouldBeTooLongIsReachedByAGuardedStepAndLeftAgain) {
  firstAndSecond(minutes, "MINUTE~1.TXT");
  const std::optional<std::string> file = runOne("C:\\W");
  const std::vector<std::string> body =
      with(with(firstLevelLines(), {"if not exist \"" + first + "\\" + notes + "\" goto T0000001",
                                    "cd \"" + first + "\"", "ren \"" + second + "\\MINUTE~1.TXT\" \"LFN00003\"",
                                    "ren \"" + second + "\\LFN00003\" \"" + minutes + "\"", "cd ..", ":T0000001"}),
           lastLines());
  EXPECT_EQ(file, batchFile(body, "4"));
  EXPECT_LE(longestRenOrAttribLine(*file), 127u);
  // From the start folder the longest would have been 144 characters.
  EXPECT_EQ(("ren \"" + first + "\\" + second + "\\LFN00003\" \"" + minutes + "\"").size(), 142u);
}

TEST_F(DosBoxLines, AFolderWithoutLinesOfItsOwnTakesNoSteps) {
  firstAndSecond(minutes, "MINUTE~1.TXT");
  fs.folder("C:\\W\\" + first + "\\" + second).folder("LEVEL3");
  fs.folder("C:\\W\\" + first + "\\" + second + "\\LEVEL3").dots().file("NOTES.TXT");
  const std::optional<std::string> file = runOne("C:\\W");
  ASSERT_TRUE(file);
  const std::string level3 = "echo Entering folder C:\\W\\" + first + "\\" + second + "\\LEVEL3\\\r\n";
  EXPECT_NE(file->find(level3 + "echo Leaving folder"), std::string::npos) << *file;
}

TEST_F(DosBoxLines, AStepIntoTheFolderItselfIsGuardedByAFileNamedAsBeforeItsLinesRun) {
  // Even from the first folder, the second's lines would be too long: the
  // steps go on into the second folder, tested by its file's short name (one
  // step of both folders would make the guard too long).
  const std::string report = "Report on the regional offices, written out at length for once.txt";
  firstAndSecond(report, "REPORT~1.TXT");
  const std::optional<std::string> file = runOne("C:\\W");
  const std::vector<std::string> body = with(
      with(firstLevelLines(), {"if not exist \"" + first + "\\" + notes + "\" goto T0000001", "cd \"" + first + "\"",
                               "if not exist \"" + second + "\\REPORT~1.TXT\" goto T0000002", "cd \"" + second + "\"",
                               "ren \"REPORT~1.TXT\" \"LFN00003\"", "ren \"LFN00003\" \"" + report + "\"", "cd ..",
                               ":T0000002", "cd ..", ":T0000001"}),
      lastLines());
  EXPECT_EQ(file, batchFile(body, "4"));
}

TEST_F(DosBoxLines, ANameWhoseOwnLineCannotFitTakesALineOfUpTo250AndTheHeaderSaysSo) {
  const std::string longName(115, 'n');
  fs.folder("C:\\W").dots().file(longName + ".txt", "NNNNNN~1.TXT");
  const std::optional<std::string> file = runOne("C:\\W");
  EXPECT_EQ(file, notedBatchFile({"echo Entering folder C:\\W\\", "ren \"NNNNNN~1.TXT\" \"LFN00000\"",
                                  "ren \"LFN00000\" \"" + longName + ".txt\"", "echo Leaving folder C:\\W\\"},
                                 "1"));
  EXPECT_EQ(longestRenOrAttribLine(*file), 136u);
}

TEST_F(DosBoxLines, WithoutAFileToGuardAStepTheLinesStayLongAndTheHeaderSaysSo) {
  // The first folder holds only the second: no step may end there.
  const std::string report = "Report on the regional offices, written out at length for once.txt";
  fs.folder("C:\\W").dots().folder(first, "FIRSTF~1");
  fs.folder("C:\\W\\" + first).dots().folder(second, "SECOND~1");
  fs.folder("C:\\W\\" + first + "\\" + second).dots().folder("More", "").file(report, "REPORT~1.TXT");
  fs.folder("C:\\W\\" + first + "\\" + second + "\\More").dots();
  const std::optional<std::string> file = runOne("C:\\W");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->starts_with("@echo off\r\nrem Some lines are longer"));
  EXPECT_NE(file->find("\r\nren \"" + first + "\\" + second + "\\LFN00002\" \"" + report + "\"\r\n"),
            std::string::npos);
  EXPECT_EQ(file->find("\r\ncd "), std::string::npos);
}

TEST_F(DosBoxLines, NeitherTheBatchFileNorHiddenFilesNorFoldersGuardAStep) {
  fs.folder("C:\\W").dots().folder(first, "FIRSTF~1");
  fs.folder("C:\\W\\" + first)
      .dots()
      .file("restore.bat")
      .file("Hidden notes.txt", "HIDDEN~1.TXT", archive | 0x02)
      .folder("TEMP")
      .file("PLAIN.TXT")
      .folder(second, "SECOND~1");
  fs.folder("C:\\W\\" + first + "\\TEMP").dots();
  fs.folder("C:\\W\\" + first + "\\" + second).dots().file(minutes, "MINUTE~1.TXT");
  run({{"C:\\W", "C:\\W\\" + first + "\\restore.bat", "All"}});
  const std::optional<std::string> file = fs.file("C:\\W\\" + first + "\\restore.bat");
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("\r\nif not exist \"" + first + "\\PLAIN.TXT\" goto T0000001\r\n"), std::string::npos);
}

TEST_F(DosBoxLines, AStepPathKeepsItsPercentSignsDoubled) {
  const std::string percent = "Fifty percent 50% of the folder names have a sign";
  fs.folder("C:\\W").dots().folder(percent, "FIFTYP~1");
  fs.folder("C:\\W\\" + percent).dots().file("100% sure.txt", "100SUR~1.TXT").folder(second, "SECOND~1");
  fs.folder("C:\\W\\" + percent + "\\" + second).dots().file(minutes, "MINUTE~1.TXT");
  const std::optional<std::string> file = runOne("C:\\W");
  ASSERT_TRUE(file);
  const std::string doubled = "Fifty percent 50%% of the folder names have a sign";
  EXPECT_NE(
      file->find("\r\nif not exist \"" + doubled + "\\100%% sure.txt\" goto T0000001\r\ncd \"" + doubled + "\"\r\n"),
      std::string::npos);
}

}  // namespace
