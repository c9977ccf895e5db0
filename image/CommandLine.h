#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs tarvex-image with its arguments (without the program name) and
// returns the exit status: 0 success, 1 failure, 2 a command line or a
// file this program does not understand, 128 + the signal for a command
// that a stop signal ended.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool stderrIsTerminal);
