/*
 * Checks the copy between stored settings and the live list in both directions: applySettings
 * writes a TSettings into the grid, the debug flag and the file history, and settingsOf reads one
 * back out. Only row one of the restoration grid takes part, so both tests add a second row that
 * must stay out of it.
 */
#include "mainwindow/ListSettings.h"

#include <gtest/gtest.h>

#include "mainwindow/tests/ListFixture.h"

namespace {

class ListSettingsTest : public testing::Test, public ListFixture {
 protected:
  TFileHistory history;
};

TEST_F(ListSettingsTest, StoredSettingsFillRowOneTheFlagAndTheHistorySlots) {
  setRows(list.stringgrid1, {{"c:\\", "x.bat", "All"}, {"D:\\Two", "y.bat", "None"}});
  // Slot 3 is filled beforehand because its stored entry is empty: the empty string has to replace
  // the old name.
  history.SetSlot(3, "C:\\old.lfn");
  applySettings({.StartPath = "E:\\Data",
                 .OutputBatchName = "E:\\out.bat",
                 .DirDepthStr = "Up to 3",
                 .debugMode = true,
                 .fileHistory = {"C:\\a.lfn", "", "", "", "C:\\e.lfn"}},
                list, history);
  EXPECT_EQ(dataRows(list.stringgrid1), (Rows{{"E:\\Data", "E:\\out.bat", "Up to 3"}, {"D:\\Two", "y.bat", "None"}}));
  EXPECT_TRUE(list.DebugFlag());
  EXPECT_EQ((std::vector<std::string>{history.Slot(1), history.Slot(2), history.Slot(3), history.Slot(5)}),
            (std::vector<std::string>{"C:\\a.lfn", "", "", "C:\\e.lfn"}));
}

TEST_F(ListSettingsTest, SettingsTakeRowOneTheFlagAndTheFirstFiveSlots) {
  setRows(list.stringgrid1, {{"C:\\One", "one.bat", "Up to 2"}, {"D:\\Two", "two.bat", "None"}});
  list.SetDebugFlag(true);
  // Slots count from 1 and the settings array from 0, so slot 5 ends up in element 4.
  for (int slot = 1; slot <= TFileHistory::slots; ++slot) history.SetSlot(slot, "C:\\" + std::to_string(slot) + ".lfn");
  EXPECT_EQ(settingsOf(list, history),
            (TSettings{.StartPath = "C:\\One",
                       .OutputBatchName = "one.bat",
                       .DirDepthStr = "Up to 2",
                       .debugMode = true,
                       .fileHistory = {"C:\\1.lfn", "C:\\2.lfn", "C:\\3.lfn", "C:\\4.lfn", "C:\\5.lfn"}}));
}

}  // namespace
