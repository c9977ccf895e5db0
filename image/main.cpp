#include <iostream>
#include <string>
#include <vector>

#include "image/CommandLine.h"
#include "image/Terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return runCommandLine(arguments, std::cout, std::cerr, stderrIsTerminal());
}
