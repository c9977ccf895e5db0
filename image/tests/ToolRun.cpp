#include "image/tests/ToolRun.h"

#include <sstream>

#include "image/CommandLine.h"

ToolRun tarvexImage(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCommandLine(arguments, out, err, false);
  return {status, out.str(), err.str()};
}
