#include <windows.h>

#include "engine/ProcessFileApiSwitch.h"

FileApiSwitch& fileApiSwitch() {
  static FileApiSwitch fileApis([] { SetFileApisToOEM(); }, [] { SetFileApisToANSI(); });
  return fileApis;
}
