#include <gtest/gtest.h>

#include "engine/DepthText.h"
#include "engine/LFN_ALT.h"
#include "engine/NoDepend.h"
#include "engine/RowFailure.h"
#include "engine/TempNameCounter.h"
#include "tests/support/MemoryFileSystem.h"

namespace {

TEST(NoDepend, AddBackslashLooksAtTheLastByteOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "\\"}, {"C:\\", "C:\\"}, {"C:\\Work", "C:\\Work\\"}, {"Work\\\\", "Work\\\\"}};
  for (const auto& [path, expected] : cases) {
    std::string changed = path;
    addBackslash(changed);
    EXPECT_EQ(changed, expected) << path;
  }
}

TEST(NoDepend, RepeatChar) {
  EXPECT_EQ(repeatChar(0, '0'), "");
  EXPECT_EQ(repeatChar(3, '0'), "000");
  EXPECT_EQ(repeatChar(255, 'x').size(), 255u);
}

TEST(NoDepend, FormatThousandsPutsCommasWhateverTheLocale) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {{0, "0"},
                                                                   {1, "1"},
                                                                   {-1, "-1"},
                                                                   {100, "100"},
                                                                   {999, "999"},
                                                                   {1000, "1,000"},
                                                                   {-5000, "-5,000"},
                                                                   {100000, "100,000"},
                                                                   {1234567, "1,234,567"},
                                                                   {2147483647, "2,147,483,647"},
                                                                   {-2147483647 - 1, "-2,147,483,648"},
                                                                   {4294967296, "4,294,967,296"},
                                                                   {INT64_MAX, "9,223,372,036,854,775,807"},
                                                                   {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(formatThousands(value), expected) << value;
}

TEST(NoDepend, ShortNameOfPrefersTheAlternateName) {
  EXPECT_EQ(shortNameOf({0x20, "Project notes.txt", "PROJEC~1.TXT"}), "PROJEC~1.TXT");
  EXPECT_EQ(shortNameOf({0x20, "Readme.txt", ""}), "Readme.txt");
  EXPECT_EQ(shortNameOf({0x10, ".", ""}), ".");
  EXPECT_EQ(shortNameOf({0x10, "..", ""}), "..");
}

TEST(LfnAlt, HasWildcards) {
  EXPECT_TRUE(hasWildcards("C:\\*.TXT"));
  EXPECT_TRUE(hasWildcards("FILE?.DOC"));
  EXPECT_FALSE(hasWildcards("C:\\PROGRA~1\\"));
}

TEST(LfnAlt, LongPathOfLooksUpOneComponentAtATime) {
  MemoryFileSystem fs;
  fs.folder("C:\\").folder("Program Files", "PROGRA~1").folder("My documents", "MYDOCU~1");
  fs.folder("C:\\Program Files").folder("My application", "MYAPPL~1");
  fs.folder("C:\\Program Files\\My application").file("README.TXT");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\PROGRA~1\\MYAPPL~1\\README.TXT", "C:\\Program Files\\My application\\README.TXT"},
      {"C:\\PROGRA~1\\", "C:\\Program Files\\"},
      {"C:\\", "C:\\"},
      {"C:\\MYDOCU~1\\*.TXT", "C:\\My documents\\*.TXT"},
      {"C:\\A*\\B", "C:\\A*\\B"},
      {"C:\\NOTTHERE\\FILE~1.TXT", "C:\\NOTTHERE\\FILE~1.TXT"},
      {"\\PROGRA~1", "\\PROGRA~1"},
      {"README.TXT", "README.TXT"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(longPathOf(fs, path), expected) << path;
}

TEST(DepthText, OnlyTheFirstLetterAndTheNumberCount) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"All", 255},
      {"A", 255},
      {"Anything", 255},
      {"None", 1},
      {"N", 1},
      {"Up to 1", 2},
      {"Up to 3", 4},
      {"Up to 20", 21},
      {"Uxxxxx7", 8},
      {"Up to 0", 1},
      {"Up to -4", 1},
      {"Up to +2", 3},
      {"all", 1},
      {"none", 1},
      {"up to 3", 1},
      {"Xyz", 1},
      {"", 1},
      {"Up to", 1},
      {"Up to ", 1},
      {"Up to x", 1},
      {"Up to 3 ", 1},
      {"Up to 3x", 1},
      {"Up to 99999999999", 2147483647},
      {"Up to 21", 22},
      {"garbage", 1},
      {"Up to 254", 255},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(maxDepthOf(text), expected) << text;
}

TEST(DepthText, TheChoicesRunFromAllAndNoneThroughUpTo1ToUpTo20AndReadBackAsTheirLevels) {
  std::vector<std::string> expected{"All", "None"};
  for (int levels = 1; levels <= 20; ++levels) expected.push_back("Up to " + std::to_string(levels));
  EXPECT_EQ(depthChoices(), expected);
  EXPECT_EQ(maxDepthOf(depthChoices().front()), allLevels + 1);
  for (std::int32_t levels = 1; levels <= 21; ++levels) EXPECT_EQ(maxDepthOf(upToDepthText(levels)), levels + 1);
}

TEST(TempNames, FiveDigitsAfterLfnAndWrapAfter99999) {
  EXPECT_EQ(tempNameFor(0), "LFN00000");
  EXPECT_EQ(tempNameFor(4711), "LFN04711");
  EXPECT_EQ(tempNameFor(99999), "LFN99999");
  TempNameCounter counter;
  EXPECT_EQ(counter.next(), 0);
  for (int i = 1; i < 99999; ++i) counter.next();
  EXPECT_EQ(counter.next(), 99999);
  EXPECT_EQ(counter.next(), 0);
}

TEST(RowFailures, AShortLineForTheWindowAndEveryDetailForItsTip) {
  const std::vector<RowFailure> failures = {
      {.row = 1, .kind = RowFailureKind::writeFailed, .batchFileName = "C:\\A\\LFNRENEW.BAT", .errorCode = 112},
      {.row = 3,
       .kind = RowFailureKind::namesNotSaved,
       .batchFileName = "D:\\x.bat",
       .unsavedNames = {"C:\\B\\na?ve.txt", "C:\\B\\????.txt"}},
      {.row = 4, .kind = RowFailureKind::noFreeTempName, .batchFileName = "E:\\y.bat", .detail = "C:\\Crowded\\"},
  };
  EXPECT_EQ(failureText(failures[0]), "[Error - couldn't write file]");
  EXPECT_EQ(failureText(failures[1]), "[Error - 2 name(s) not saved]");
  EXPECT_EQ(failedRunText(failures), "[3 rows failed]");
  EXPECT_EQ(failureDetails(failures),
            "Row 1: C:\\A\\LFNRENEW.BAT - couldn't write file (error 112) - file deleted\n"
            "Row 3: D:\\x.bat - 2 name(s) not saved, a DOS box cannot give them back exactly and safely:\n"
            "    C:\\B\\na?ve.txt\n"
            "    C:\\B\\????.txt\n"
            "Row 4: E:\\y.bat - no free temporary name in C:\\Crowded\\ - file deleted");
}

// For a window that shows Unicode: the names as the file system had them,
// every other text of the run through the window's conversion.
TEST(RowFailures, InUnicodeTheNamesNotSavedAreReadable) {
  const std::vector<RowFailure> failures = {
      {.row = 3,
       .kind = RowFailureKind::namesNotSaved,
       .batchFileName = "D:\\x.bat",
       .unsavedNames = {"C:\\B\\na?ve.txt", "C:\\B\\plain\x01.txt"},
       .unsavedNamesInUnicode = {"C:\\B\\na\u00efve \u2713.txt", ""},
       .unreadFolders = {{"C:\\Secret\\", 5}}},
  };
  const auto marked = [](const std::string& text) { return "<" + text + ">"; };
  EXPECT_EQ(failureText(failures[0]), "[Error - 2 name(s) not saved, 1 folder(s) not read]");
  EXPECT_EQ(failureDetailsInUnicode(failures, marked),
            "Row 3: <D:\\x.bat> - 2 name(s) not saved, a DOS box cannot give them back exactly and safely:\n"
            "    C:\\B\\na\u00efve \u2713.txt\n"
            "    <C:\\B\\plain^A.txt>\n"
            "1 folder(s) not read, none of the names in them are saved:\n"
            "    <C:\\Secret\\> (error 5)");
}

}  // namespace
