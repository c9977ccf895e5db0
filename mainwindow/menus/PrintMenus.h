#pragma once

#include "mainwindow/menus/MenuItemData.h"

// The File menu's printing entries and the Print tool button.
const MenuItemData& printerSetupItem();
const MenuItemData& printItem();
const ToolButtonData& printToolButton();
