#include "mainwindow/menus/PrintMenus.h"

const MenuItemData& printerSetupItem() {
  static const MenuItemData item{.caption = "&Printer setup...",
                                 .hint = "Select the printer and its settings",
                                 .handler = TMenuHandler::Printersetup1Click};
  return item;
}

const MenuItemData& printItem() {
  static const MenuItemData item{.caption = "&Print...",
                                 .shortCut = {.key = 'P', .shift = ssCtrl},
                                 .hint = "Print the restoration list details",
                                 .handler = TMenuHandler::Print1Click};
  return item;
}

const ToolButtonData& printToolButton() {
  static const ToolButtonData button{.hint = "Print", .handler = TMenuHandler::Print1Click};
  return button;
}
