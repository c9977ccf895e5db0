#pragma once

#include <string>

#include "mainwindow/listfile/ListFiles.h"
#include "mainwindow/RestorationList.h"

// Saves the list to path. The bytes go to a new file beside it, which takes
// the old file's place only once written whole and closed: a failed save
// leaves the old list as it was and no stray file. Failures are EStreamError
// naming path.
void writeRestorationListFile(ListFileSystem& files, const std::string& path, TRestorationList& list);

// Reads the list file at path into the list's grids (below their current
// rows) and flag. Failures are EStreamError; what was read before stays.
void readRestorationListFile(ListFileSystem& files, const std::string& path, TRestorationList& list);
