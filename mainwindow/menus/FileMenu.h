#pragma once

#include <string>
#include <vector>

#include "mainwindow/menus/MenuItemData.h"

// The File menu without its history items, entries from the top.
const MenuData& fileMenu();
// The history item numbered number (from 1), which opens the list its caption names.
MenuItemData fileHistoryItem(int number, const std::string& caption);
// The tool buttons from the left: New, Open, Save, Print, NotePad, WordPad;
// a button with no hint is a separator.
const std::vector<ToolButtonData>& commandToolButtons();
