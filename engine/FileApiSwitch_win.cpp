#include <windows.h>

#include "engine/Win32Engine.h"

FileApiSwitch& fileApiSwitch() {
  static FileApiSwitch fileApis([] { SetFileApisToOEM(); }, [] { SetFileApisToANSI(); });
  return fileApis;
}
