#include "mainwindow/menus/FileMenu.h"

#include "mainwindow/menus/PrintMenus.h"
#include "mainwindow/menus/LaunchMenus.h"

namespace {

constexpr int fileHelpContext = 160;

MenuItemData separator() { return {.caption = "-"}; }

TShortCut ctrl(char key) { return {.key = static_cast<TKey>(key), .shift = ssCtrl}; }

}  // namespace

const MenuData& fileMenu() {
  static const MenuData menu{
      .caption = "&File",
      .helpContext = fileHelpContext,
      .items = {
          {.caption = "&New",
           .shortCut = ctrl('N'),
           .hint = "Clear the current restoration list",
           .handler = TMenuHandler::New1Click},
          {.caption = "&Open...",
           .shortCut = ctrl('O'),
           .hint = "Open a saved restoration list",
           .handler = TMenuHandler::Open1Click},
          {.caption = "&Insert...", .hint = "Insert a saved restoration list", .handler = TMenuHandler::Insert1Click},
          {.caption = "&Save",
           .shortCut = ctrl('S'),
           .hint = "Save the restoration list",
           .handler = TMenuHandler::Save1Click},
          {.caption = "Save &As...",
           .hint = "Save the restoration list with a new name",
           .handler = TMenuHandler::Saveas1Click},
          separator(),
          printerSetupItem(),
          printItem(),
          separator(),
          {.caption = "E&xit", .hint = "Leave Tarvex!", .handler = TMenuHandler::Exit1Click}}};
  return menu;
}

MenuItemData fileHistoryItem(int number, const std::string& caption) {
  return {.caption = caption, .handler = TMenuHandler::FileHistoryClick, .tag = number};
}

const std::vector<ToolButtonData>& commandToolButtons() {
  static const std::vector<ToolButtonData> buttons = [] {
    std::vector<ToolButtonData> all{{.hint = "New", .handler = TMenuHandler::New1Click},
                                    {.hint = "Open", .handler = TMenuHandler::Open1Click},
                                    {.hint = "Save", .handler = TMenuHandler::Save1Click},
                                    {},
                                    printToolButton(),
                                    {}};
    all.insert(all.end(), launchToolButtons().begin(), launchToolButtons().end());
    return all;
  }();
  return buttons;
}
