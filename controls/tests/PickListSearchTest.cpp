/*
 * Types characters with tick counts into a TPickListSearch and checks after each one which entry
 * is selected and what text has been collected. The object keeps the text from key to key, so the
 * order and the times of the keys matter. A pause of more than 2000 ms, Backspace or Escape makes
 * the next character start a new text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/PickListSearch.h"

namespace {

// "Up to n" stands at index n + 1, behind "All" and "None", so "Up to 12" is entry 13.
std::vector<std::string> subfolderEntries() {
  std::vector<std::string> entries{"All", "None"};
  for (int n = 1; n <= 20; ++n) entries.push_back("Up to " + std::to_string(n));
  return entries;
}

struct Typed {
  char key;
  std::uint32_t time;
  TPickListKeyResult expected;
  std::string searchText;
};

struct SearchCase {
  const char* name;
  std::vector<std::string> entries;
  std::vector<Typed> keys;
};

class PickListSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PickListSearch, SelectsTheFirstEntryStartingWithTheTypedText) {
  const SearchCase& c = GetParam();
  // One object takes all keys of a case, since each result depends on the text typed before it.
  TPickListSearch search;
  for (const Typed& typed : c.keys) {
    SCOPED_TRACE(std::string("key ") + typed.key + " at " + std::to_string(typed.time));
    EXPECT_EQ(search.KeyPress(typed.key, typed.time, c.entries), typed.expected);
    EXPECT_EQ(search.SearchText(), typed.searchText);
  }
}

// A key that isn't consumed is left to the list control. A key without a match is still consumed
// and joins the text, it just selects nothing.
const TPickListKeyResult notConsumed{false, std::nullopt};
const TPickListKeyResult noMatch{true, std::nullopt};
TPickListKeyResult select(int index) { return {true, index}; }

// The first match wins: "up To 1" gives entry 2, although "Up to 10" starts the same way, and the
// added 2 moves on to 13. In the first case the last key comes 2001 ms after the one before and
// starts afresh. The accented letters are single bytes whose two cases differ by 0x20. In the last
// case the unsigned difference 0x100 - 0xFFFFFF00 is 0x200, or 512 ms, so the wrapped tick count
// is no pause.
const SearchCase searchCases[] = {
    {"NoneThenNaFindsNothingThenAllAfterAPause",
     subfolderEntries(),
     {{'N', 10000, select(1), "N"}, {'A', 11000, noMatch, "NA"}, {'A', 13001, select(0), "A"}}},
    {"APauseOfExactlyTwoSecondsContinuesTheSearch",
     subfolderEntries(),
     {{'u', 5000, select(2), "u"}, {'P', 7000, select(2), "uP"}}},
    {"LetterCaseIsIgnored",
     subfolderEntries(),
     {{'u', 100, select(2), "u"},
      {'p', 200, select(2), "up"},
      {' ', 300, select(2), "up "},
      {'T', 400, select(2), "up T"},
      {'o', 500, select(2), "up To"},
      {' ', 600, select(2), "up To "},
      {'1', 700, select(2), "up To 1"},
      {'2', 800, select(13), "up To 12"}}},
    {"BackspaceStartsANewSearchAndIsLeftToTheList",
     subfolderEntries(),
     {{'N', 100, select(1), "N"}, {'\b', 200, notConsumed, ""}, {'A', 300, select(0), "A"}}},
    {"EscapeStartsANewSearchAndIsLeftToTheList",
     subfolderEntries(),
     {{'N', 100, select(1), "N"}, {'\x1B', 200, notConsumed, ""}, {'u', 300, select(2), "u"}}},
    {"OtherControlCharactersAreLeftAlone",
     subfolderEntries(),
     {{'N', 100, select(1), "N"}, {'\r', 200, notConsumed, "N"}, {'o', 300, select(1), "No"}}},
    {"EmptyList", {}, {{'A', 100, noMatch, "A"}}},
    {"AnsiLettersMatchTheirOtherCase",
     {"Archiv", "\xC9tude", "\xFCrgen"},
     {{'\xE9', 100, select(1), "\xE9"}, {'\xDC', 3000, select(2), "\xDC"}}},
    {"TheTickCountWrapsWithoutAReset",
     subfolderEntries(),
     {{'N', 0xFFFFFF00u, select(1), "N"}, {'o', 0x100u, select(1), "No"}}},
};

INSTANTIATE_TEST_SUITE_P(Typing, PickListSearch, testing::ValuesIn(searchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickListSearchLimit, CharactersAfterTheThirtySecondAreIgnored) {
  const std::string thirtyTwo(32, 'x');
  // Both entries begin with 32 times x. If a 33rd x were added to the text, the first entry would
  // no longer match and the result would not stay at index 0.
  const std::vector<std::string> entries{thirtyTwo + "a", thirtyTwo + "xx"};
  TPickListSearch search;
  TPickListKeyResult last;
  // Steps of 1 ms keep all 40 keys within one search.
  for (std::uint32_t t = 1; t <= 40; ++t) last = search.KeyPress('x', t, entries);

  EXPECT_EQ(search.SearchText(), thirtyTwo);
  EXPECT_EQ(last, (TPickListKeyResult{true, 0}));
}

}  // namespace
