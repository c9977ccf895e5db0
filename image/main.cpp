#include <iostream>

#include "image/CommandLine.h"
#include "image/io/HostSystem.h"
#include "image/io/Terminal.h"

int main(int argc, char** argv) {
  return runCommandLine(programArguments(argc, argv), std::cout, std::cerr, stderrIsTerminal());
}
