#include "services/launch/ShellExc_win.h"

#include <windows.h>
#include <shellapi.h>

namespace {

int mostRecentCode = 0;

}  // namespace

int shellRun(const std::string& file, const std::string& parameters, const std::string& folder, int showCommand) {
  const HINSTANCE result =
      ShellExecuteA(nullptr, nullptr, file.c_str(), parameters.c_str(), folder.c_str(), showCommand);
  mostRecentCode = static_cast<int>(reinterpret_cast<INT_PTR>(result));
  return mostRecentCode;
}

bool shellRunOk(const std::string& file, const std::string& parameters, const std::string& folder, int showCommand) {
  return shellRun(file, parameters, folder, showCommand) > 32;
}

bool shellOpen(const std::string& target) { return shellRunOk(target, "", "", SW_SHOW); }

int lastShellCode() { return mostRecentCode; }

std::string shellErrorText() { return shellErrorText(mostRecentCode); }
