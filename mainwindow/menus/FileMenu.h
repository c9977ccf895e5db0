#pragma once

#include <vector>

#include "mainwindow/menus/MenuItemData.h"

// The File menu without its history items, entries from the top.
const MenuData& fileMenu();
// The tool buttons from the left: New, Open, Save, Print, NotePad, WordPad;
// a button with no hint is a separator.
const std::vector<ToolButtonData>& commandToolButtons();
