/*
 * Looks for the INF file before calling the shell, so that a missing file gets a box of its own
 * and other refusals are reported by number.
 */
#include "setup/RunInf_win.h"

#include <windows.h>

#include <shellapi.h>

#include "setup/InstallOutcome.h"
#include "setup/SetupTexts.h"

namespace setup {

namespace {

bool infFileFound() {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(infFileName, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

}  // namespace

void installInf() {
  if (!infFileFound()) {
    MessageBoxA(nullptr, infMissingText().c_str(), infMissingCaption, MB_ICONWARNING | MB_OK);
    return;
  }
  const auto code =
      reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "install", infFileName, nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA reports success with a value above 32, so 33 stays silent and 32 is an error.
  if (code <= 32) MessageBoxA(nullptr, installFailedText(code).c_str(), "Error", MB_ICONWARNING | MB_OK);
}

}  // namespace setup
