#include <iostream>

#include "image/CommandLine.h"
#include "image/HostSystem.h"
#include "image/Terminal.h"

int main(int argc, char** argv) {
  return runCommandLine(programArguments(argc, argv), std::cout, std::cerr, stderrIsTerminal());
}
