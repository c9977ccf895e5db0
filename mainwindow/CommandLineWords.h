#pragma once

#include <string>
#include <vector>

// The words of a command line after the program's name: blanks separate
// words, double quotes group blanks into a word and are removed.
std::vector<std::string> commandLineWords(const std::string& commandLine);
