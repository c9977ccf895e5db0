#pragma once

#include <string>
#include <vector>

#include "mainwindow/RestorationList.h"

// The printed report of the list, line by line: heading, list file name,
// one line per data row of the restoration grid and the debug option.
// Excluded folders are not part of it.
std::vector<std::string> restorationReport(const TRestorationList& list, const std::string& restorationListFileName);
