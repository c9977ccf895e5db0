#pragma once

#include <vector>

#include "mainwindow/menus/MenuItemData.h"

// The tool buttons that insert and delete a row of the grid with the focus,
// left to right.
const std::vector<ToolButtonData>& rowToolButtons();
