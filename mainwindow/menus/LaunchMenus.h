#pragma once

#include <vector>

#include "mainwindow/menus/MenuItemData.h"

// The Tools and Help menus, entries from the top, and the tool buttons that
// start programs, left to right.
const MenuData& toolsMenu();
const MenuData& helpMenu();
const std::vector<ToolButtonData>& launchToolButtons();
