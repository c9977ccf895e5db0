/*
 * Asks in a message box, where Escape and the close button count as Cancel and so give false.
 */
#include "setup/Welcome_win.h"

#include <windows.h>

#include "setup/SetupTexts.h"

namespace setup {

bool confirmInstall(const std::string& applicationTitle) {
  return MessageBoxA(nullptr, welcomeText().c_str(), applicationTitle.c_str(), MB_ICONINFORMATION | MB_OKCANCEL) ==
         IDOK;
}

}  // namespace setup
