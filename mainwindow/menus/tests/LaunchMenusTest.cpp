#include "mainwindow/menus/LaunchMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// caption, shortcut key, hint, handler, tag
struct Entry {
  std::string caption;
  TKey key;
  std::string hint;
  TMenuHandler handler;
  int tag;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries(const MenuData& menu) {
  std::vector<Entry> result;
  for (const MenuItemData& item : menu.items) {
    EXPECT_EQ(item.helpContext, 0) << item.caption;
    EXPECT_EQ(item.shortCut.shift, 0) << item.caption;
    result.push_back({item.caption, item.shortCut.key, item.hint, item.handler, item.tag});
  }
  return result;
}

constexpr TMenuHandler spawn = TMenuHandler::SpawnAppEvent;
constexpr TMenuHandler none = TMenuHandler::None;

TEST(LaunchMenus, ToolsMenuStartsTheThreeProgramsUnderItsOwnHelpTopic) {
  EXPECT_EQ(toolsMenu().caption, "&Tools");
  EXPECT_EQ(toolsMenu().helpContext, 150);
  EXPECT_EQ(entries(toolsMenu()), (std::vector<Entry>{{"&Explorer", 0, "Browse for files", spawn, 10},
                                                      {"&Notepad", 0, "Edit simple text files", spawn, 11},
                                                      {"&Wordpad", 0, "Simple word processor", spawn, 12}}));
}

TEST(LaunchMenus, HelpMenuInItsOrderWithF1OnContents) {
  EXPECT_EQ(helpMenu().caption, "&Help");
  EXPECT_EQ(
      entries(helpMenu()),
      (std::vector<Entry>{
          {"&Contents", 0x70, "Detailed information about how to use Tarvex", spawn, 0},
          {"&Index", 0, "Display the help index", spawn, 13},
          {"&What's New", 0, "What's new in this version of Tarvex!", spawn, 1},
          {"&Other Products", 0, "Information about other Velkor Software products", spawn, 4},
          {"-", 0, "", none, 0},
          {"&Tarvex! Home Page", 0, "Detailed information about Tarvex!", spawn, 6},
          {"&Velkor Software on the Web", 0, "Visit Velkor Software's home page to download other utilities", spawn, 7},
          {"&Send Email to Velkor Support", 0, "To report bugs or provide feedback", spawn, 8},
          {"-", 0, "", none, 0},
          {"&About Tarvex!...", 0, "Show version information", TMenuHandler::About1Click, 0},
      }));
}

TEST(LaunchMenus, ToolButtonsForNotepadAndWordpad) {
  EXPECT_EQ(launchToolButtons(), (std::vector<ToolButtonData>{{"NotePad", spawn, 11}, {"WordPad", spawn, 12}}));
}

}  // namespace
