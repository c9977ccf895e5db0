#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs tarvex-image with its arguments (without the program name) and
// returns the exit status: 0 success, 1 failure, 2 a command line or a
// file this program does not understand.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool stderrIsTerminal);

// The text of --help.
extern const char* const helpText;
