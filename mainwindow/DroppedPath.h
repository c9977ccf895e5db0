#pragma once

#include <string>

#include "engine/FileSystem.h"
#include "mainwindow/RestorationList.h"

// A path dropped on the window, already absolute, in its long form: a folder
// becomes the start folder of data row 1, a file its batch file, whatever row
// is current; the modified mark stays as it is. Returns the status text.
std::string testThenAdd(TRestorationList& list, FileSystem& fileSystem, const std::string& path);
