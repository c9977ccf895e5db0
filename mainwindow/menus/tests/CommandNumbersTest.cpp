#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/menus/FileMenu.h"
#include "mainwindow/menus/LaunchMenus.h"
#include "mainwindow/menus/RowButtons.h"

namespace {

using Command = std::pair<TMenuHandler, int>;

// Every command a menu entry, history item or tool button of the window runs.
std::vector<Command> everyCommand() {
  std::vector<Command> all;
  for (const MenuData* menu : {&fileMenu(), &toolsMenu(), &helpMenu()}) {
    for (const MenuItemData& item : menu->items) all.emplace_back(item.handler, item.tag);
  }
  for (int number = 1; number <= 5; ++number) {
    const MenuItemData item = fileHistoryItem(number, "&" + std::to_string(number) + " C:\\list.lfn");
    all.emplace_back(item.handler, item.tag);
  }
  for (const auto* buttons : {&commandToolButtons(), &rowToolButtons()}) {
    for (const ToolButtonData& button : *buttons) all.emplace_back(button.handler, button.tag);
  }
  std::erase_if(all, [](const Command& command) { return command.first == TMenuHandler::None; });
  return all;
}

TEST(CommandNumbers, EachCommandHasANumberOfItsOwn) {
  std::map<int, Command> byNumber;
  for (const auto& [handler, tag] : everyCommand()) {
    EXPECT_GE(tag, 0);
    EXPECT_LT(tag, tagsPerHandler);
    const auto [known, added] = byNumber.emplace(commandNumber(handler, tag), Command{handler, tag});
    EXPECT_EQ(known->second, (Command{handler, tag})) << "number " << known->first;
  }
}

TEST(CommandNumbers, HistoryItemsAndRowButtonsRunTheirCommands) {
  EXPECT_EQ(fileHistoryItem(3, "&3 C:\\L\\three.lfn"),
            (MenuItemData{.caption = "&3 C:\\L\\three.lfn", .handler = TMenuHandler::FileHistoryClick, .tag = 3}));
  EXPECT_EQ(rowToolButtons(),
            (std::vector<ToolButtonData>{{.hint = "Insert row", .handler = TMenuHandler::SpeedButton4Click},
                                         {.hint = "Delete row", .handler = TMenuHandler::deleteButtonClick}}));
}

}  // namespace
