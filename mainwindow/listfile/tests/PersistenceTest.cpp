#include "mainwindow/listfile/persistence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mainwindow/listfile/StreamErrors.h"
#include "mainwindow/tests/ListFixture.h"
#include "tests/support/MemoryStreams.h"

namespace {

using namespace lfn;

class PersistenceTest : public testing::Test, public ListFixture {
 public:
  std::string written() {
    MemoryOutputStream stream;
    TFilterList(list).WriteComponent(stream);
    return stream.Bytes();
  }

  // The text of the stream failure reading bytes raised, or "" after success.
  std::string read(const std::string& bytes) {
    MemoryInputStream stream(bytes);
    try {
      TFilterList(list).ReadComponent(stream);
    } catch (const EStreamError& failure) {
      return failure.what();
    }
    return "";
  }
};

const std::string defaultFile = hexBytes(
    "54 50 46 30 0B 54 46 69 6C 74 65 72 4C 69 73 74 00 0A 46 69 6C 74 65 72 4C 69 73 74 02 03 08 01 06 03 63 3A "
    "5C 06 1E 28 4C 46 4E 72 65 6E 65 77 2E 62 61 74 20 69 6E 20 73 74 61 72 74 20 66 6F 6C 64 65 72 29 06 03 41 "
    "6C 6C 00 01 00 00 00");
const std::string a255(255, 'a');
const std::string a256(256, 'a');

TEST_F(PersistenceTest, WrittenBytes) {
  struct Case {
    const char* name;
    Rows rows;
    Rows excluded;
    bool debug;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"default list", defaultRows, {{""}}, false, defaultFile},
      {"255-byte cell",
       {{a255, "", "All"}},
       {{""}},
       false,
       header() + v3 + off + listOf("\x06\xFF" + a255 + shortString("") + shortString("All")) + listOf("") + end},
      {"256-byte cell",
       {{a256, "B", "All"}},
       {{""}},
       false,
       header() + v3 + off + listOf(hexBytes("0C 00 01 00 00") + a256 + shortString("B") + shortString("All")) +
           listOf("") + end},
      {"three rows, excluded folders, empty exclude cells left out",
       {{"C:\\A", "C:\\A\\R.BAT", "None"}, {"", "", ""}, {"D:\\", "(LFNrenew.bat in start folder)", "Up to 2"}},
       {{""}, {"C:\\A\\Temp"}, {""}, {"D:\\Old"}},
       true,
       header() + v3 + on +
           listOf(row("C:\\A", "C:\\A\\R.BAT", "None") + row("", "", "") +
                  row("D:\\", "(LFNrenew.bat in start folder)", "Up to 2")) +
           listOf(shortString("C:\\A\\Temp") + shortString("D:\\Old")) + end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRows(restoration, c.rows);
    setRows(exclude, c.excluded);
    list.SetDebugFlag(c.debug);
    EXPECT_EQ(written(), c.bytes);
  }
  EXPECT_EQ(defaultFile.size(), 79u);
}

TEST_F(PersistenceTest, ReadIntoTheDefaultList) {
  struct Case {
    const char* name;
    std::string bytes;
    bool debugBefore;
    Rows rows;      // after the default row
    Rows excluded;  // after the exclude rows there were
    bool debug;
  };
  const Rows before{{""}, {"C:\\Kept"}};
  const std::vector<Case> cases{
      {"default list", defaultFile, true, defaultRows, {}, false},
      {"version 1 clears the flag, no exclude list",
       header() + "\x02\x01" + listOf(row("D:\\", "B", "None")) + end,
       true,
       {{"D:\\", "B", "None"}},
       {},
       false},
      {"version 2 sets the flag",
       header() + "\x02\x02" + on + listOf(row("D:\\", "B", "All")) + end,
       false,
       {{"D:\\", "B", "All"}},
       {},
       true},
      {"version 2 clears the flag", header() + "\x02\x02" + off + listOf("") + end, true, {}, {}, false},
      {"any other flag byte clears it", header() + v3 + "\x07" + listOf("") + listOf("") + end, true, {}, {}, false},
      {"version as 16-bit integer",
       header() + hexBytes("03 03 00") + on + listOf(row("E:\\", "", "")) + listOf("") + end,
       false,
       {{"E:\\", "", ""}},
       {},
       true},
      {"version as 32-bit integer",
       header() + hexBytes("04 03 00 00 00") + off + listOf("") + listOf(shortString("X")) + end,
       false,
       {},
       {{"X"}},
       false},
      {"property name in other case",
       header("filterlist") + v3 + on + listOf(row("F:\\", "B", "All")) + listOf("") + end,
       false,
       {{"F:\\", "B", "All"}},
       {},
       true},
      {"legacy batch file text in column 2 only, exact case",
       header() + v3 + off +
           listOf(row("A", "(LFNrenew.bat in start dir)", "All") +
                  row("(LFNrenew.bat in start dir)", "x", "(LFNrenew.bat in start dir)") +
                  row("A", "(lfnrenew.bat in start dir)", "All")) +
           listOf("") + end,
       false,
       {{"A", "(LFNrenew.bat in start folder)", "All"},
        {"(LFNrenew.bat in start dir)", "x", "(LFNrenew.bat in start dir)"},
        {"A", "(lfnrenew.bat in start dir)", "All"}},
       {},
       false},
      {"empty exclude string makes a row",
       header() + v3 + off + listOf("") + listOf(shortString("") + shortString("E")) + end,
       false,
       {},
       {{""}, {"E"}},
       false},
      {"short and long strings of any length",
       header() + v3 + off + listOf(shortString(a255) + longString(a256) + longString("All")) + listOf("") + end,
       false,
       {{a255, a256, "All"}},
       {},
       false},
      {"bytes after the end", defaultFile + "\x01garbage", false, defaultRows, {}, false},
      {"flags byte", "TPF0\xF0" + header().substr(4) + v3 + off + listOf("") + listOf("") + end, false, {}, {}, false},
      {"flags byte with child position",
       std::string("TPF0\xF2\x03\x05\x00", 8) + header().substr(4) + v3 + on + listOf("") + listOf("") + end,
       false,
       {},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.resetRestorationList();
    setRows(exclude, before);
    exclude.SetRow(exclude.RowCount() - 1);
    list.SetDebugFlag(c.debugBefore);

    EXPECT_EQ(read(c.bytes), "");

    Rows rows = defaultRows;
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(dataRows(restoration), rows);
    EXPECT_EQ(restoration.Row(), restoration.RowCount() - 1);
    Rows excluded = before;
    excluded.insert(excluded.end(), c.excluded.begin(), c.excluded.end());
    EXPECT_EQ(dataRows(exclude), excluded);
    EXPECT_EQ(list.DebugFlag(), c.debug);
  }
}

TEST_F(PersistenceTest, FailuresKeepWhatWasRead) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    Rows rows;      // after the default row
    Rows excluded;  // after the empty exclude row
  };
  const std::string body = header() + v3 + off;
  const std::vector<Case> cases{
      {"empty file", "", "Stream read error", {}, {}},
      {"cut in the signature", "TPF", "Stream read error", {}, {}},
      {"other signature", "TPF1" + header().substr(4), "Invalid stream format", {}, {}},
      {"cut in the class name", header().substr(0, 10), "Stream read error", {}, {}},
      {"cut in the component name", header().substr(0, 16), "Stream read error", {}, {}},
      {"cut in the property name", header().substr(0, 22), "Stream read error", {}, {}},
      {"bad child position", "TPF0\xF2\x06", "Invalid property value", {}, {}},
      {"cut before the body", header(), "Error reading TFilterList.FilterList: Stream read error", {}, {}},
      {"unknown property",
       header("Other") + v3 + off + listOf("") + listOf("") + end,
       "Error reading TFilterList.Other: Property does not exist",
       {},
       {}},
      {"version not an integer",
       header() + shortString("3"),
       "Error reading TFilterList.FilterList: Invalid property value",
       {},
       {}},
      {"no row list", body + shortString("A"), "Error reading TFilterList.FilterList: Invalid property value", {}, {}},
      {"string of another kind",
       body + "\x01" + shortString("A") +
           "\x07\x01"
           "B",
       "Error reading TFilterList.FilterList: Invalid property value",
       {{"A", "", ""}},
       {}},
      {"cut inside the row list",
       body + "\x01" + row("A", "B", "C") + shortString("D") + shortString("E"),
       "Error reading TFilterList.FilterList: Stream read error",
       {{"A", "B", "C"}, {"D", "E", ""}},
       {}},
      {"long string length near 4 GB",
       body + "\x01" + hexBytes("0C FF FF FF FF") + "abc",
       "Error reading TFilterList.FilterList: Stream read error",
       {{"", "", ""}},
       {}},
      {"long string length past the end",
       body + "\x01" + hexBytes("0C 00 00 01 00") + "abc",
       "Error reading TFilterList.FilterList: Stream read error",
       {{"", "", ""}},
       {}},
      {"no exclude list",
       body + listOf(row("A", "B", "C")) + row("D", "E", "F"),
       "Error reading TFilterList.FilterList: Invalid property value",
       {{"A", "B", "C"}},
       {}},
      {"cut inside the exclude list",
       body + listOf(row("A", "B", "C")) + "\x01" + shortString("X"),
       "Error reading TFilterList.FilterList: Stream read error",
       {{"A", "B", "C"}},
       {{"X"}}},
      {"cut after the body",
       body + listOf(row("A", "B", "C")) + listOf(""),
       "Stream read error",
       {{"A", "B", "C"}},
       {}},
      {"a second property unknown",
       body + listOf("") + listOf("") + name("Tag") + "\x02\x01" + end,
       "Error reading TFilterList.Tag: Property does not exist",
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.resetRestorationList();

    EXPECT_EQ(read(c.bytes), c.text);

    Rows rows = defaultRows;
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(dataRows(restoration), rows);
    Rows excluded{{""}};
    excluded.insert(excluded.end(), c.excluded.begin(), c.excluded.end());
    EXPECT_EQ(dataRows(exclude), excluded);
  }
}

TEST_F(PersistenceTest, VersionsOutsideOneToThreeAreRefusedBeforeAnythingIsRead) {
  const std::vector<std::pair<const char*, std::string>> versions{
      {"0", hexBytes("02 00")},
      {"4", hexBytes("02 04")},
      {"-1", hexBytes("02 FF")},
      {"127", hexBytes("02 7F")},
      {"2147483647", hexBytes("04 FF FF FF 7F")},
  };
  for (const auto& [name, version] : versions) {
    SCOPED_TRACE(name);
    list.resetRestorationList();
    list.SetDebugFlag(true);
    EXPECT_EQ(read(header() + version + off + listOf(row("D:\\", "B", "All")) + listOf(shortString("X")) + end),
              "Error reading TFilterList.FilterList: Invalid property value");
    EXPECT_EQ(dataRows(restoration), defaultRows);
    EXPECT_EQ(dataRows(exclude), (Rows{{""}}));
    EXPECT_TRUE(list.DebugFlag());
  }
}

TEST_F(PersistenceTest, AShortWriteIsAStreamWriteError) {
  for (std::size_t capacity : {std::size_t{0}, std::size_t{40}, std::size_t{78}}) {
    SCOPED_TRACE(capacity);
    MemoryOutputStream stream(capacity);
    try {
      TFilterList(list).WriteComponent(stream);
      ADD_FAILURE() << "no failure";
    } catch (const EStreamError& failure) {
      EXPECT_STREQ(failure.what(), "Stream write error");
    }
  }
}

TEST_F(PersistenceTest, WhatIsWrittenReadsBackBelowTheCurrentRows) {
  setRows(restoration, {{"C:\\A", std::string(70000, 'b'), "Up to 3"}, {"", "", ""}});
  setRows(exclude, {{"C:\\T"}, {""}});
  list.SetDebugFlag(true);
  const std::string bytes = written();

  list.resetRestorationList();
  list.SetDebugFlag(false);
  EXPECT_EQ(read(bytes), "");

  EXPECT_EQ(dataRows(restoration), (Rows{defaultRows[0], {"C:\\A", std::string(70000, 'b'), "Up to 3"}, {"", "", ""}}));
  EXPECT_EQ(dataRows(exclude), (Rows{{""}, {"C:\\T"}}));
  EXPECT_TRUE(list.DebugFlag());
}

}  // namespace
