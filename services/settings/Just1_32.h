#pragma once

#include <string>

// The title a program takes before it sets its own: its file name without
// folder, cut before the first dot, every character after the first in lower
// case, at most 255 characters ("C:\Tools\TARVEX.EXE" gives "Tarvex"). It
// names the mutex that marks a running copy.
std::string applicationTitle(const std::string& programFile);
