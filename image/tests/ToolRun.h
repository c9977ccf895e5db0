#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What one call of tarvex-image gave: its exit status and both outputs.
struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs tarvex-image in this process with these arguments. After a scan it
// checks what must hold of every scan: a batch file it wrote is read back
// by check's own reader as one of ours, with no name in it that a DOS box
// cannot give back exactly and safely, and no temporary file stays beside it.
ToolRun tarvexImage(const std::vector<std::string>& arguments);

// The failures of those checks over a scan's output, one line each; none when all hold.
std::vector<std::string> scanOutputProblems(const std::string& output, const ToolRun& run);

// The state folder of the program in this test process ($XDG_STATE_HOME/tarvex-image):
// a folder of the test's own, in memory where the machine has room, removed at the end.
std::filesystem::path programStateFolder();

// What the state folder holds, by name: no notes once no change is unfinished.
std::vector<std::string> stateFolderHolds();
