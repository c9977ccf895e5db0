#pragma once

#include <windows.h>

#include <string>

// The HTML Help commands the program sends.
inline constexpr UINT hhDisplayToc = 1;
inline constexpr UINT hhDisplayIndex = 2;
inline constexpr UINT hhHelpContext = 15;

// The program's help file; by default "tarvex.chm" in the program's folder.
std::string HelpFile();
void SetHelpFile(const std::string& value);

// The folder hhctrl.ocx is loaded from; empty (the default) is the system
// folder. The library is never searched for by bare name, so a copy planted
// in the program's or the current folder cannot run inside the program.
std::string HelpLibraryFolder();
void SetHelpLibraryFolder(const std::string& value);

// Loads HTML Help (at every call; it stays loaded) and sends it one command
// about the help file. Returns the help window, or 0 after an error box when
// the library or its entry point is missing, or when the help engine failed.
HWND callHtmlHelp(UINT command, DWORD_PTR data);

HWND helpShowContext(int context);
HWND helpShowContents();
HWND helpShowIndex();
