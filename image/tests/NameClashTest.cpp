#include <gtest/gtest.h>

#include <algorithm>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// Names as Windows compares them, beyond ASCII; paths as long as Windows
// takes them; names in messages as the terminal shows them.

namespace {

// Bytes of code page 437, as batch files and the image's OEM names hold them.
const std::string resumeLower = "R\x82sum\x82 of 1998.txt";  // Résumé of 1998.txt
const std::string resumeUpper = "R\x90SUM\x90 OF 1998.TXT";  // RÉSUMÉ OF 1998.TXT

class CaseBeyondAscii : public testing::Test {
 protected:
  ScratchFolder scratch;
  std::string batch = (scratch.Path() / "CLASH.BAT").string();
};

// Résumé and RÉSUMÉ are one name to Windows: the second ren fails.
TEST_F(CaseBeyondAscii, ARenToANameThatDiffersOnlyInTheCaseOfAnAccentedLetterFails) {
  const std::string image = describedImage("clash",
                                           "folder work in / short=\"WORK\"\nfile r1 in work short=\"RESUME1.TXT\"\n"
                                           "file r2 in work short=\"RESUME2.TXT\"\n",
                                           scratch.Path());
  writeBatch(batch,
             {"echo Entering folder C:\\Work\\", "ren \"RESUME1.TXT\" \"" + resumeLower + "\"",
              "ren \"RESUME2.TXT\" \"" + resumeUpper + "\"", "echo Leaving folder C:\\Work\\"},
             "2");
  const std::string before = imageBytes(image);
  const std::string failing = batch +
                              ":16: ren \"RESUME2.TXT\" \"RÉSUMÉ OF 1998.TXT\"\n"
                              "    RÉSUMÉ OF 1998.TXT already exists\n"
                              "1 line(s) would fail; 1 of 2 long filename(s) would be restored.";

  const ToolRun check = tarvexImage({"check", batch, image, "C:\\Work"});
  const ToolRun restore = tarvexImage({"restore", batch, image, "C:\\Work"});

  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, failing + "\n");
  EXPECT_EQ(restore.status, 1);
  EXPECT_EQ(restore.out, failing + " Nothing was written.\n");
  EXPECT_TRUE(imageBytes(image) == before);
}

// été2~1.txt is the long name of another entry: the short name Windows 95
// gives "été 2.txt" (Z.TXT keeps none) passes over ÉTÉ2~1.TXT.
TEST_F(CaseBeyondAscii, AShortNameIsNotOneThatAnotherEntryAnswersToInAnotherCase) {
  const std::string image = describedImage("taken",
                                           "folder work in / short=\"WORK\"\nfile z in work short=\"Z.TXT\"\n"
                                           "file taken in work short=\"ABC.TXT\" long=\"\\u00e9t\\u00e92~1.txt\"\n",
                                           scratch.Path());
  writeBatch(batch,
             {"echo Entering folder C:\\Work\\", "ren \"Z.TXT\" \"\x82t\x82 2.txt\"", "echo Leaving folder C:\\Work\\"},
             "1");

  const ToolRun restore = tarvexImage({"restore", batch, image, "C:\\Work", "--new-short-names"});

  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  const std::string bytes = imageBytes(image);
  EXPECT_NE(bytes.find("\x90T\x90"
                       "2~2  TXT"),
            std::string::npos);
  EXPECT_EQ(bytes.find("\x90T\x90"
                       "2~1  TXT"),
            std::string::npos);
  EXPECT_EQ(fsckProblems(image), "");
}

// Names of the disk in messages are in UTF-8, control bytes as ^X; the
// batch file keeps the code page's bytes. Two names that Windows takes for
// one are damage: the second cannot be reached.
TEST_F(CaseBeyondAscii, TwoNamesWindowsTakesForOneAreDamageAndMessagesShowNamesInUtf8) {
  const std::string image =
      describedImage("twins",
                     "folder work in / short=\"WORK\"\n"
                     "file lower in work short=\"RESUME~1.TXT\" long=\"R\\u00e9sum\\u00e9 of 1998.txt\"\n"
                     "file upper in work short=\"RESUME~2.TXT\" long=\"R\\u00c9SUM\\u00c9 OF 1998.TXT\"\n"
                     "file cafe in work short=\"CAF~1.TXT\" long=\"Caf\\u00e9.txt\"\n"
                     "file lodz in work short=\"DZ~1.TXT\" long=\"\\u0141\\u00f3d\\u017a.txt\"\n"
                     "file tab in work short=\"TAB~1.TXT\" long=\"tab\\t\\u00e9.txt\"\n",
                     scratch.Path());

  const ToolRun scan = tarvexImage({"scan", image, "C:\\Work", "-o", batch});

  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err,
            "tarvex-image: 2 name(s) not saved: a DOS box cannot give them back exactly and safely:\n"
            "    C:\\Work\\?ód?.txt\n"
            "    C:\\Work\\tab^Ié.txt\n"
            "tarvex-image: " +
                image + ": folder \\Work: a second entry named \"RÉSUMÉ OF 1998.TXT\"; left out\n");
  const std::string bytes = fileBytes(batch);
  EXPECT_NE(bytes.find("\"" + resumeLower + "\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\"Caf\x82.txt\"\r\n"), std::string::npos);

  const ToolRun complete = tarvexImage({"check", batch, image, "C:\\Work", "--complete"});

  EXPECT_EQ(complete.status, 1);
  EXPECT_EQ(complete.out,
            "C:\\Work\\RÉSUMÉ OF 1998.TXT\n"
            "    keeps its short name RESUME~2.TXT\n"
            "0 line(s) would fail; 1 of 5 entries in C:\\Work\\ would not get back their long names and "
            "attributes.\n");
}

// An entry keeps its short name only while the batch file gives that name
// to no other entry: then it takes the one Windows 95 would have given it,
// and the other entry its name.
TEST_F(CaseBeyondAscii, AKeptShortNameGivesWayToANameTheBatchFileGivesAnotherEntry) {
  const std::string image = describedImage("kept",
                                           "folder work in / short=\"WORK\"\n"
                                           "file two in work short=\"LETTER~2.DOC\"\n"
                                           "file other in work short=\"OTHER.DOC\"\n",
                                           scratch.Path());
  writeBatch(batch,
             {"echo Entering folder C:\\Work\\", "ren \"LETTER~2.DOC\" \"Letter 2.doc\"",
              "ren \"OTHER.DOC\" \"letter~2.doc\"", "echo Leaving folder C:\\Work\\"},
             "2");

  const ToolRun check = tarvexImage({"check", batch, image, "C:\\Work"});
  const ToolRun restore = tarvexImage({"restore", batch, image, "C:\\Work"});

  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(fsckProblems(image), "");
  const auto listing = mtoolsListing(image, "/WORK");
  EXPECT_NE(std::ranges::find(listing, std::pair<std::string, std::string>{"LETTER~1.DOC", "Letter 2.doc"}),
            listing.end());
  EXPECT_NE(std::ranges::find(listing, std::pair<std::string, std::string>{"OTHER.DOC", "letter~2.doc"}),
            listing.end());
}

// The names scan could not save keep their slots through strip, which
// lists them; a name the batch file does not reach blocks nothing else.
TEST_F(CaseBeyondAscii, NamesABatchFileCannotGiveBackKeepTheirSlotsThroughStrip) {
  const std::string image = describedImage("unsaved",
                                           "folder work in / short=\"WORK\"\n"
                                           "file cafe in work short=\"CAF~1.TXT\" long=\"Caf\\u00e9.txt\"\n"
                                           "file lodz in work short=\"DZ~1.TXT\" long=\"\\u0141\\u00f3d\\u017a.txt\"\n"
                                           "file tab in work short=\"TAB~1.TXT\" long=\"tab\\t\\u00e9.txt\"\n",
                                           scratch.Path());
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 1);

  const ToolRun strip = tarvexImage({"strip", batch, image, "C:\\Work"});

  EXPECT_EQ(strip.status, 0) << strip.out << strip.err;
  EXPECT_NE(strip.out.find("folder \\WORK: kept the long name \"?ód?.txt\": no batch file line can give it back\n"
                           "folder \\WORK: kept the long name \"tab^Ié.txt\": no batch file line can give it back\n"
                           "Removed the long names of 1 entries in C:\\Work\\"),
            std::string::npos)
      << strip.out;
  EXPECT_EQ(fsckProblems(image), "");
  const auto listing = mtoolsListing(image, "/Work");
  EXPECT_NE(std::ranges::find(listing, std::pair<std::string, std::string>{"CAF~1.TXT", ""}), listing.end());
  EXPECT_NE(std::ranges::find(listing, std::pair<std::string, std::string>{"DZ~1.TXT", "Łódź.txt"}), listing.end());
}

// Windows takes paths of up to 259 characters: a name whose rename would
// name a longer one is not saved.
TEST(LongPath, ANameWhoseRestoredPathWouldPass259CharactersIsNotSaved) {
  ScratchFolder scratch;
  const std::string a(120, 'a');
  const std::string b(127, 'b');
  const std::string image = describedImage("deep",
                                           "folder a in / short=\"AAAAAA~1\" long=\"" + a + "\"\n" +
                                               "folder b in a short=\"BBBBBB~1\" long=\"" + b + "\"\n" +
                                               "file seven in b short=\"SEVEN.X\" long=\"Seven.x\"\n" +
                                               "file eight in b short=\"EIGHT.XY\" long=\"Eight.xy\"\n",
                                           scratch.Path());
  const std::string batch = (scratch.Path() / "DEEP.BAT").string();

  const ToolRun scan = tarvexImage({"scan", image, "C:\\", "-o", batch});

  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err,
            "tarvex-image: 1 name(s) not saved: a DOS box cannot give them back exactly and safely:\n"
            "    C:\\" +
                a + "\\" + b + "\\Eight.xy\n");
  EXPECT_NE(fileBytes(batch).find("ren \"" + a + "\\" + b + "\\SEVEN.X\" \"Seven.x\"\r\n"), std::string::npos);
  const ToolRun check = tarvexImage({"check", batch, image, "C:\\"});
  EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
