#pragma once

#include <string>

// Folders of this system and program, each with a trailing backslash.
std::string programFolder();
std::string systemFolder();
std::string windowsFolder();
// Where Windows keeps WordPad.
std::string wordPadPath();
