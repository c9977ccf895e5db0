#include "mainwindow/menus/PrintMenus.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintMenus, EntriesAndToolButton) {
  EXPECT_EQ(printerSetupItem(), (MenuItemData{.caption = "&Printer setup...",
                                              .hint = "Select the printer and its settings",
                                              .handler = TMenuHandler::Printersetup1Click}));
  EXPECT_EQ(printItem(), (MenuItemData{.caption = "&Print...",
                                       .shortCut = {.key = 'P', .shift = ssCtrl},
                                       .hint = "Print the restoration list details",
                                       .handler = TMenuHandler::Print1Click}));
  EXPECT_EQ(printToolButton(), (ToolButtonData{.hint = "Print", .handler = TMenuHandler::Print1Click}));
}

}  // namespace
