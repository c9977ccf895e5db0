#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "image/fat/OemCodePage.h"
#include "image/fat/ShortNameTails.h"
#include "image/fat/ShortNames.h"
#include "image/tests/FatImage.h"
#include "image/fat/tests/ShortNameTable.h"

namespace {

TEST(ShortNames, AsWindows95GivesThemInTurnInOneFolder) {
  std::set<std::string> taken;  // every name so far, long and short, in capitals
  for (const ShortNameRow& row : windows95ShortNames()) {
    const std::optional<ShortName> name = generateShortName(
        row.longName, [&](const ShortName& candidate) { return taken.contains(shortNameText(candidate)); });
    ASSERT_TRUE(name) << row.longName;
    EXPECT_EQ(shortNameText(*name), row.shortName) << row.longName;
    taken.insert(caselessName(row.longName));
    taken.insert(shortNameText(*name));
  }
}

bool isAscii(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The names in the same order, but for those of other letters: mtools's
// listing shows them in UTF-8, in columns this test does not read.
TEST(ShortNames, MtoolsGivesTheSameNamesInTheSameOrder) {
  ScratchFolder scratch;
  FatImage image(scratch.Path() / "names.img", 16);
  image.makeFolder("/Names");
  std::vector<const ShortNameRow*> rows;
  std::vector<std::string> names;
  for (const ShortNameRow& row : windows95ShortNames()) {
    if (!isAscii(row.longName)) continue;
    rows.push_back(&row);
    names.push_back(row.longName);
  }
  image.addFiles("/Names", names);

  const auto listing = mtoolsListing(image.Path(), "/Names");

  ASSERT_EQ(listing.size(), rows.size());
  for (std::size_t i = 0; i < listing.size(); ++i) {
    if (rows[i]->mtoolsAgrees) {
      EXPECT_EQ(listing[i].first, rows[i]->shortName) << rows[i]->longName;
    }
  }
}

// Names taken and given up at random, long names shaped like short ones
// among them, in any letter case: the tails kept in runs give the tail that
// trying each in turn gives.
TEST(ShortNames, TheTailSearchFindsTheTailThatTryingEachInTurnFinds) {
  ShortNameTails tails;
  std::vector<std::string> names;  // every name an entry answers to
  std::multiset<std::string> upperNames;
  const auto take = [&](const std::string& name) {
    names.push_back(name);
    upperNames.insert(caselessName(name));
    tails.add(name);
  };
  const auto isTaken = [&](const ShortName& candidate) { return upperNames.contains(shortNameText(candidate)); };
  const auto freeTail = [&](std::string_view prefix, std::string_view extension, int first, int last) {
    return tails.lowestFree(prefix, extension, first, last);
  };
  const std::vector<std::string> longNames = {"Project notes.txt", "\x82t\x82 notes.txt", "ab c"};
  const std::vector<std::string> shapedLikeTails = {
      "projec~3.txt", "PROJEC~03.TXT", "proje~12.Txt", "\x90T\x90NOT~2.TXT", "\x82t\x82not~4.txt",
      "ab~1",         "AB~10",         "ab~2.",        "Readme.txt"};
  std::mt19937 random(29);
  for (int step = 0; step < 4000; ++step) {
    const std::string& longName = longNames[random() % longNames.size()];
    const std::optional<ShortName> inTurn = generateShortName(longName, isTaken);
    ASSERT_EQ(generateShortName(longName, isTaken, freeTail), inTurn) << step;
    const unsigned choice = random() % 10;
    if (choice < 6 && inTurn) {
      take(shortNameText(*inTurn));
    } else if (choice < 7) {
      take(shapedLikeTails[random() % shapedLikeTails.size()]);
    } else if (!names.empty()) {
      const std::size_t gone = random() % names.size();
      upperNames.erase(upperNames.find(caselessName(names[gone])));
      tails.remove(names[gone]);
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(gone));
    }
  }
}

TEST(ShortNames, NoneIsLeftWhenEveryTailIsTaken) {
  EXPECT_FALSE(generateShortName("Project notes.txt", [](const ShortName&) { return true; }));
}

}  // namespace
