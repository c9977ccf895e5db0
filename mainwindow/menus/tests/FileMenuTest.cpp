#include "mainwindow/menus/FileMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// caption, shortcut, hint, handler
struct Entry {
  std::string caption;
  TShortCut shortCut;
  std::string hint;
  TMenuHandler handler;
  bool operator==(const Entry&) const = default;
};

constexpr TShortCut ctrl(char key) { return {.key = static_cast<TKey>(key), .shift = ssCtrl}; }

TEST(FileMenu, HoldsTheListCommandsPrintingAndExitInOrderUnderTopic160) {
  std::vector<Entry> entries;
  for (const MenuItemData& item : fileMenu().items) {
    EXPECT_EQ(item.helpContext, 0) << item.caption;
    entries.push_back({item.caption, item.shortCut, item.hint, item.handler});
  }
  using enum TMenuHandler;
  EXPECT_EQ(fileMenu().caption, "&File");
  EXPECT_EQ(fileMenu().helpContext, 160);
  EXPECT_EQ(entries, (std::vector<Entry>{
                         {"&New", ctrl('N'), "Clear the current restoration list", New1Click},
                         {"&Open...", ctrl('O'), "Open a saved restoration list", Open1Click},
                         {"&Insert...", {}, "Insert a saved restoration list", Insert1Click},
                         {"&Save", ctrl('S'), "Save the restoration list", Save1Click},
                         {"Save &As...", {}, "Save the restoration list with a new name", Saveas1Click},
                         {"-", {}, "", None},
                         {"&Printer setup...", {}, "Select the printer and its settings", Printersetup1Click},
                         {"&Print...", ctrl('P'), "Print the restoration list details", Print1Click},
                         {"-", {}, "", None},
                         {"E&xit", {}, "Leave Tarvex!", Exit1Click},
                     }));
}

TEST(FileMenu, ToolButtonsRunFromNewToWordPadWithSeparatorsBetweenGroups) {
  std::vector<std::string> hints;
  for (const ToolButtonData& button : commandToolButtons()) hints.push_back(button.hint);
  EXPECT_EQ(hints, (std::vector<std::string>{"New", "Open", "Save", "", "Print", "", "NotePad", "WordPad"}));
  EXPECT_EQ(commandToolButtons()[6].tag, 11);
  EXPECT_EQ(commandToolButtons()[7].tag, 12);
}

}  // namespace
