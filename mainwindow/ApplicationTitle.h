#pragma once

#include <string>

// The main window's and the task bar's title: the list file's path when there
// is one, " (modified)" for a changed list, " - " when anything came before,
// then "Tarvex!".
std::string applicationTitle(const std::string& restorationListFileName, bool restorationListChanged);
