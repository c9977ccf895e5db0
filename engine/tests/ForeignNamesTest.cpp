#include "engine/tests/WalkFixture.h"

namespace {

// "naïve ✓ résumé.txt" and "日本語のファイル.txt" as an OEM listing gives them back,
// and a folder "Ελληνικά" with a file inside.
void buildMixedTree(MemoryFileSystem& fs) {
  fs.folder("C:\\Work")
      .dots()
      .file("Plain long name.txt", "PLAINL~1.TXT")
      .file("na\x8bve \xfb r\x82sum\x82.txt", "NAVE~1.TXT")
      .outsideCodePage()
      .file("????????.txt", "ABCD~1.TXT")
      .outsideCodePage()
      .folder("????????", "EFGH~1")
      .outsideCodePage()
      .folder("??", "")
      .outsideCodePage()
      .file("??.txt", "")
      .outsideCodePage()
      .folder("Caf\x82 menus", "CAFM~1");
  fs.folder("C:\\Work\\????????").dots().file("Inside long.txt", "INSIDE~1.TXT");
  fs.folder("C:\\Work\\Caf\x82 menus").dots().file("Second plain.txt", "SECOND~1.TXT");
}

TEST_F(WalkTest, NamesTheCodePageCannotHoldGetNoLinesAndFailTheRow) {
  buildMixedTree(fs);
  const RecordingProgress& progress = run({{"C:\\Work", defaultBatch, "All"}});
  EXPECT_EQ(fs.file("C:\\Work\\LFNRENEW.BAT"),
            batchFile({"echo Entering folder C:\\Work\\", "ren \"PLAINL~1.TXT\" \"LFN00000\"",
                       "ren \"LFN00000\" \"Plain long name.txt\"", "ren \"CAFM~1\" \"LFN00001\"",
                       "ren \"LFN00001\" \"Caf\x82 menus\"", "echo Entering folder C:\\Work\\Caf\x82 menus\\",
                       "ren \"Caf\x82 menus\\SECOND~1.TXT\" \"LFN00002\"",
                       "ren \"Caf\x82 menus\\LFN00002\" \"Second plain.txt\"",
                       "echo Leaving folder C:\\Work\\Caf\x82 menus\\", "echo Leaving folder C:\\Work\\"},
                      "3"));
  EXPECT_EQ(progress.eventsStartingWith("rowFailed"),
            std::vector<std::string>{"rowFailed 1 [Error - 4 name(s) not saved]"});
  EXPECT_EQ(progress.unsavedNames,
            (std::vector<std::string>{"C:\\Work\\na\x8bve \xfb r\x82sum\x82.txt", "C:\\Work\\????????.txt",
                                      "C:\\Work\\????????", "C:\\Work\\??"}));
  EXPECT_EQ(progress.eventsStartingWith("LongFilenamesFound").back(), "LongFilenamesFound 3");
}

}  // namespace
