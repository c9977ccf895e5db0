#pragma once

// Texts of the restoration list that the run, the main window and the stored
// settings share.

// The batch file text that stands for LFNRENEW.BAT in the row's start folder.
inline constexpr const char* defaultBatchFileText = "(LFNrenew.bat in start folder)";

// Subfolder depth texts: every level, the start folder only, and a number of levels below it.
inline constexpr const char* allDepthText = "All";
inline constexpr const char* noneDepthText = "None";
inline constexpr const char* upToDepthPrefix = "Up to ";
