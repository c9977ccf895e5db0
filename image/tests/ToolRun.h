#pragma once

#include <string>
#include <vector>

// What one call of tarvex-image gave: its exit status and both outputs.
struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs tarvex-image in this process with these arguments.
ToolRun tarvexImage(const std::vector<std::string>& arguments);
