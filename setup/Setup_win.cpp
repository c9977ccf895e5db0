// The setup program: greets the user, shows the licence and, on agreement,
// hands the product's INF file to the shell. It ends with status 1 on every path.
#include <windows.h>

#include "setup/Licence_win.h"
#include "setup/SetupTexts.h"
#include "setup/Welcome_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  constexpr int exitStatus = 1;
  const std::string applicationTitle = setup::setupTitle();
  if (!setup::confirmInstall(applicationTitle)) return exitStatus;
  setup::TABox licence(applicationTitle);
  licence.Run();
  return exitStatus;
}
