#include "mainwindow/FileHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

Texts slots(const TFileHistory& history) {
  Texts texts;
  for (int n = 1; n <= TFileHistory::slots; ++n) texts.push_back(history.Slot(n));
  return texts;
}

TEST(FileHistoryTest, Adding) {
  struct Case {
    const char* name;
    Texts before;  // slots 1 to 6
    Texts added;
    Texts after;
  };
  const std::vector<Case> cases{
      {"first list", {}, {"C:\\a.lfn"}, {"C:\\a.lfn", "", "", "", "", ""}},
      {"the same list twice", {}, {"C:\\a.lfn", "C:\\a.lfn"}, {"C:\\a.lfn", "", "", "", "", ""}},
      {"a list again moves to the front", {}, {"A", "B", "C", "B"}, {"B", "C", "A", "", "", ""}},
      {"six lists keep five, the sixth pushed out", {}, {"1", "2", "3", "4", "5", "6"}, {"6", "5", "4", "3", "2", "1"}},
      {"a seventh drops the one pushed out", {}, {"1", "2", "3", "4", "5", "6", "7"}, {"7", "6", "5", "4", "3", "2"}},
      {"an entry from slot 5 again", {"1", "2", "3", "4", "5", "6"}, {"5"}, {"5", "1", "2", "3", "4", ""}},
      {"letter case makes two entries",
       {},
       {"C:\\List.lfn", "c:\\list.lfn"},
       {"c:\\list.lfn", "C:\\List.lfn", "", "", "", ""}},
      {"a gap in the middle closes", {"A", "", "C", "D", "", ""}, {"E"}, {"E", "A", "C", "D", "", ""}},
      {"gaps left by the same path", {"A", "B", "A", "C", "", ""}, {"A"}, {"A", "B", "C", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFileHistory history;
    for (std::size_t n = 0; n < c.before.size(); ++n) history.SetSlot(static_cast<int>(n) + 1, c.before[n]);
    for (const std::string& path : c.added) history.Add(path);
    EXPECT_EQ(slots(history), c.after);
  }
}

TEST(FileHistoryTest, MenuCaptionsStopAtTheFirstEmptySlotAndAfterFive) {
  struct Case {
    Texts slots;
    Texts captions;
  };
  const std::vector<Case> cases{
      {{}, {}},
      {{"C:\\a.lfn", "D:\\b c.lfn"}, {"&1 C:\\a.lfn", "&2 D:\\b c.lfn"}},
      {{"A", "", "C"}, {"&1 A"}},
      {{"1", "2", "3", "4", "5", "6"}, {"&1 1", "&2 2", "&3 3", "&4 4", "&5 5"}},
  };
  for (const Case& c : cases) {
    TFileHistory history;
    for (std::size_t n = 0; n < c.slots.size(); ++n) history.SetSlot(static_cast<int>(n) + 1, c.slots[n]);
    EXPECT_EQ(history.MenuCaptions(), c.captions);
  }
}

TEST(FileHistoryTest, PathOfCaption) {
  const std::string longPath = "C:\\" + std::string(300, 'x');
  const std::vector<std::pair<std::string, std::string>> cases{
      {"&1 C:\\a.lfn", "C:\\a.lfn"},
      {"&5 D:\\b c.lfn", "D:\\b c.lfn"},
      {"&2 " + longPath, longPath.substr(0, 255)},
      {"&1", ""},
  };
  for (const auto& [caption, path] : cases) EXPECT_EQ(TFileHistory::PathOfCaption(caption), path);
}

}  // namespace
