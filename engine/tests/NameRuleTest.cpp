#include <gtest/gtest.h>

#include "engine/NameRule.h"
#include "engine/tests/WalkFixture.h"

namespace {

TEST(NameRule, NamesARenInADosBoxCannotGiveBackExactlyOrSafely) {
  struct Case {
    std::string name;
    NameFault fault;
    char character = '\0';
  };
  const std::vector<Case> cases = {
      {"", NameFault::notAName},
      {".", NameFault::notAName},
      {"..", NameFault::notAName},
      {std::string(256, 'n'), NameFault::tooLong},
      {"a\r\necho x", NameFault::forbiddenCharacter, '\r'},
      {"tab\there", NameFault::forbiddenCharacter, '\t'},
      {"a\" & echo x & \"", NameFault::forbiddenCharacter, '"'},
      {"x*.txt", NameFault::forbiddenCharacter, '*'},
      {"x?.txt", NameFault::forbiddenCharacter, '?'},
      {"a<b", NameFault::forbiddenCharacter, '<'},
      {"a>b", NameFault::forbiddenCharacter, '>'},
      {"x | echo y", NameFault::forbiddenCharacter, '|'},
      {"a/b", NameFault::forbiddenCharacter, '/'},
      {"a\\b", NameFault::forbiddenCharacter, '\\'},
      {"c:x", NameFault::forbiddenCharacter, ':'},
      {"...", NameFault::onlyDotsOrBlanks},
      {"   ", NameFault::onlyDotsOrBlanks},
      {". .", NameFault::onlyDotsOrBlanks},
      {"trailing.", NameFault::trailingDotOrBlank},
      {"trailing ", NameFault::trailingDotOrBlank},
      {"AUX", NameFault::device},
      {"aux.txt", NameFault::device},
      {"Com1.doc", NameFault::device},
      {"lpt9", NameFault::device},
      {std::string(255, 'n'), NameFault::none},
      {" leading blank", NameFault::none},
      {"name.with.dots.txt", NameFault::none},
      {"100% & ^sure (1).txt", NameFault::none},
      {"Caf\x82 menu", NameFault::none},
      {"COM0", NameFault::none},
      {"com10.txt", NameFault::none},
      {"auxiliary.txt", NameFault::none},
      {".profile", NameFault::none},
  };
  for (const Case& c : cases) {
    const NameCheck checked = checkName(c.name);
    EXPECT_EQ(checked.fault, c.fault) << printableName(c.name);
    EXPECT_EQ(checked.character, c.character) << printableName(c.name);
    EXPECT_EQ(restorableName(c.name), c.fault == NameFault::none) << printableName(c.name);
  }
}

TEST(NameRule, PrintableNamesShowControlBytesInCaretNotation) {
  EXPECT_EQ(printableName(std::string("a\r\nb\x1b[2J\x7f") + '\0'), "a^M^Jb^[[2J\x7f^@");
  EXPECT_EQ(printableName("Caf\x82 & 100%"), "Caf\x82 & 100%");
}

// In a folder where most names are safe: every unsafe one, long or short,
// file or folder, is left out and listed, and no folder is entered by one.
TEST_F(WalkTest, EveryNameARenCannotGiveBackExactlyIsLeftOutAndListed) {
  fs.folder("C:\\Work")
      .dots()
      .file("Plain long name.txt", "PLAINL~1.TXT")
      .file("a\r\necho INJECTED>C:\\PWNED.TXT", "A~1")
      .file("a\" & echo INJECTED & \"", "A~2")
      .file("back\\slash.txt", "BACK~1.TXT")
      .file("   ", "BLANKS~1")
      .file("trailing.", "TRAIL~1")
      .file("Newline short.txt", "NL\nX.TXT")
      .file("aux.txt", "AUX~1.TXT")
      .file("A|B.TXT")
      .folder("x | echo INJECTED", "X~1")
      .folder("A|B")
      .folder("")
      .folder("Safe folder", "SAFEFO~1");
  fs.folder("C:\\Work\\x | echo INJECTED").dots().file("Inside piped.txt", "INSIDE~1.TXT");
  fs.folder("C:\\Work\\A|B").dots().file("Below pipe.txt", "BELOWP~1.TXT");
  fs.folder("C:\\Work\\Safe folder").dots().file("Inside safe.txt", "INSIDE~1.TXT");

  const RecordingProgress& progress = run({{"C:\\Work", defaultBatch, "All"}});

  EXPECT_EQ(
      fs.file("C:\\Work\\LFNRENEW.BAT"),
      batchFile({"echo Entering folder C:\\Work\\", "ren \"PLAINL~1.TXT\" \"LFN00000\"",
                 "ren \"LFN00000\" \"Plain long name.txt\"", "ren \"SAFEFO~1\" \"LFN00001\"",
                 "ren \"LFN00001\" \"Safe folder\"", "echo Entering folder C:\\Work\\Safe folder\\",
                 "ren \"Safe folder\\INSIDE~1.TXT\" \"LFN00002\"", "ren \"Safe folder\\LFN00002\" \"Inside safe.txt\"",
                 "echo Leaving folder C:\\Work\\Safe folder\\", "echo Leaving folder C:\\Work\\"},
                "3"));
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - 10 name(s) not saved]"});
  EXPECT_EQ(progress.unsavedNames,
            (std::vector<std::string>{
                "C:\\Work\\a\r\necho INJECTED>C:\\PWNED.TXT", "C:\\Work\\a\" & echo INJECTED & \"",
                "C:\\Work\\back\\slash.txt", "C:\\Work\\   ", "C:\\Work\\trailing.", "C:\\Work\\Newline short.txt",
                "C:\\Work\\aux.txt", "C:\\Work\\x | echo INJECTED", "C:\\Work\\A|B", "C:\\Work\\"}));
}

// The batch file lies in its own tree under a name no rename may give: it is
// listed like any other such name and still written.
TEST_F(WalkTest, ABatchFileOfAnUnsafeNameInItsOwnTreeGetsNoRenameGroup) {
  fs.folder("C:\\Work").dots().file("Long name.txt", "LONGNA~1.TXT").file("restore \" & x.bat", "RESTOR~1.BAT");
  const RecordingProgress& progress = run({{"C:\\Work", "C:\\Work\\restore \" & x.bat", "All"}});
  EXPECT_EQ(fs.file("C:\\Work\\restore \" & x.bat"),
            batchFile({"echo Entering folder C:\\Work\\", "ren \"LONGNA~1.TXT\" \"LFN00000\"",
                       "ren \"LFN00000\" \"Long name.txt\"", "echo Leaving folder C:\\Work\\"},
                      "1"));
  EXPECT_EQ(progress.unsavedNames, std::vector<std::string>{"C:\\Work\\restore \" & x.bat"});
}

// Windows takes paths of up to 259 characters: a name whose rename lines
// would name a longer path (its own, its short name's, or the temporary
// name's when the short name has a "~") is left out and listed; one that
// just fits is written.
TEST_F(WalkTest, ANameWhoseRestoredPathWouldPass259CharactersIsLeftOutAndListed) {
  const std::string a(120, 'a');
  const std::string b(127, 'b');
  const std::string folder = "C:\\" + a + "\\" + b + "\\";  // 252 characters
  fs.folder("C:\\").dots().folder(a, "AAAAAA~1");
  fs.folder("C:\\" + a).dots().folder(b, "BBBBBB~1");
  fs.folder("C:\\" + a + "\\" + b)
      .dots()
      .file("Seven.x", "SEVEN.X")    // 259 characters
      .file("Eight.xy", "EIGHT.XY")  // 260
      .file("a b", "AB~1")           // 255, but its temporary name's path 260
      .folder("c", "C~1");           // not renamed, so not entered: its lines would name it by its long name
  fs.folder(folder + "c").dots().file("d.txt", "D~1.TXT");

  const RecordingProgress& progress = run({{"C:\\", "C:\\LFNRENEW.BAT", "All"}});

  EXPECT_EQ(
      linesStartingWith(fs.file("C:\\LFNRENEW.BAT"), "ren "),
      (std::vector<std::string>{"ren \"AAAAAA~1\" \"LFN00000\"", "ren \"LFN00000\" \"" + a + "\"",
                                "ren \"" + a + "\\BBBBBB~1\" \"LFN00001\"", "ren \"" + a + "\\LFN00001\" \"" + b + "\"",
                                "ren \"" + a + "\\" + b + "\\SEVEN.X\" \"Seven.x\""}));
  EXPECT_EQ(progress.unsavedNames, (std::vector<std::string>{folder + "Eight.xy", folder + "a b", folder + "c"}));
}

// A file system that has reported a folder as damage: the walk leaves it out, lines and all, and goes on.
TEST_F(WalkTest, AFolderTheFileSystemDoesNotFollowGetsNoLinesAndTheRunGoesOn) {
  fs.folder("C:\\Work").dots().folder("Loop back", "LOOPBA~1").folder("After it", "AFTERI~1");
  fs.folder("C:\\Work\\Loop back").failListings({errorFolderNotFollowed});
  fs.folder("C:\\Work\\After it").dots();

  const RecordingProgress& progress = run({{"C:\\Work", defaultBatch, "All"}});

  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"),
            batchFile({"echo Entering folder C:\\Work\\", "ren \"LOOPBA~1\" \"LFN00000\"",
                       "ren \"LFN00000\" \"Loop back\"", "ren \"AFTERI~1\" \"LFN00001\"",
                       "ren \"LFN00001\" \"After it\"", "echo Entering folder C:\\Work\\After it\\",
                       "echo Leaving folder C:\\Work\\After it\\", "echo Leaving folder C:\\Work\\"},
                      "2"));
  EXPECT_EQ(progress.events.end()[-2], "doneSuccessfully");
}

}  // namespace
