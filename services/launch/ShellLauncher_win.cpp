#include "services/launch/ShellLauncher_win.h"

#include "services/launch/ShellExc_win.h"
#include "services/launch/SystemFolders_win.h"

bool ShellLauncher::shellOpen(const std::string& target) { return ::shellOpen(target); }

std::string ShellLauncher::shellErrorText() const { return ::shellErrorText(); }

void ShellLauncher::statusBarText(const std::string& text) {
  if (statusLine) statusLine(text);
}

std::string ShellLauncher::programFolder() const { return ::programFolder(); }

std::string ShellLauncher::windowsFolder() const { return ::windowsFolder(); }

std::string ShellLauncher::notepadPath() const { return ::notepadPath(); }

std::string ShellLauncher::wordPadPath() const { return ::wordPadPath(); }
