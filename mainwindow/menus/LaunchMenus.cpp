#include "mainwindow/menus/LaunchMenus.h"

#include "services/launch/SpawnApp.h"

namespace {

constexpr int toolsHelpContext = 150;

MenuItemData launching(const std::string& caption, const std::string& hint, int tag) {
  return {.caption = caption, .hint = hint, .handler = TMenuHandler::SpawnAppEvent, .tag = tag};
}

MenuItemData separator() { return {.caption = "-"}; }

}  // namespace

const MenuData& toolsMenu() {
  static const MenuData menu{.caption = "&Tools",
                             .helpContext = toolsHelpContext,
                             .items = {launching("&Explorer", "Browse for files", tagExplorer),
                                       launching("&Notepad", "Edit simple text files", tagNotepad),
                                       launching("&Wordpad", "Simple word processor", tagWordpad)}};
  return menu;
}

const MenuData& helpMenu() {
  static const MenuData menu{
      .caption = "&Help",
      .items = {
          {.caption = "&Contents",
           .shortCut = {.key = vkF1},
           .hint = "Detailed information about how to use Tarvex",
           .handler = TMenuHandler::SpawnAppEvent,
           .tag = tagHelpContents},
          launching("&Index", "Display the help index", tagHelpIndex),
          launching("&What's New", "What's new in this version of Tarvex!", tagWhatsNew),
          launching("&Other Products", "Information about other Velkor Software products", tagOtherProducts),
          separator(),
          launching("&Tarvex! Home Page", "Detailed information about Tarvex!", tagHomePage),
          launching("&Velkor Software on the Web", "Visit Velkor Software's home page to download other utilities",
                    tagWebSite),
          launching(std::string("&Send Email to ") + feedbackName, "To report bugs or provide feedback", tagSendMail),
          separator(),
          {.caption = "&About Tarvex!...", .hint = "Show version information", .handler = TMenuHandler::About1Click},
      }};
  return menu;
}

const std::vector<ToolButtonData>& launchToolButtons() {
  static const std::vector<ToolButtonData> buttons{
      {.hint = "NotePad", .handler = TMenuHandler::SpawnAppEvent, .tag = tagNotepad},
      {.hint = "WordPad", .handler = TMenuHandler::SpawnAppEvent, .tag = tagWordpad}};
  return buttons;
}
