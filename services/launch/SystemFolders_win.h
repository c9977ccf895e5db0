#pragma once

#include <string>

// The running program's file.
std::string programFile();

// Folders of this system and program, each with a trailing backslash.
std::string programFolder();
std::string systemFolder();
std::string windowsFolder();
// Where this Windows keeps Notepad and WordPad.
std::string notepadPath();
std::string wordPadPath();
