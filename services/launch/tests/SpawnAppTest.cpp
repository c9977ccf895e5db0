#include "services/launch/SpawnApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingLauncher.h"

namespace {

using Calls = std::vector<std::string>;

struct Case {
  int tag;
  Calls calls;
};

const std::vector<Case> succeeding{
    {0, {"help contents"}},
    {1,
     {"status Opening document C:\\Program Files\\Tarvex\\WhatsNew.Txt",
      "open C:\\Program Files\\Tarvex\\WhatsNew.Txt"}},
    {4,
     {"status Opening document C:\\Program Files\\Tarvex\\Products.Txt",
      "open C:\\Program Files\\Tarvex\\Products.Txt"}},
    {6, {"status Opening web page https://www.example.com/tarvex.html", "open https://www.example.com/tarvex.html"}},
    {7, {"status Opening web page https://www.example.com/", "open https://www.example.com/"}},
    {8,
     {"status Sending mail to mailto:feedback@example.com?Subject=Tarvex",
      "open mailto:feedback@example.com?Subject=Tarvex"}},
    {10, {"status Starting application C:\\WINDOWS\\explorer.exe", "open C:\\WINDOWS\\explorer.exe"}},
    {11, {"status Starting application C:\\WINDOWS\\system32\\notepad.exe", "open C:\\WINDOWS\\system32\\notepad.exe"}},
    {12,
     {"status Starting application C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe",
      "open C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"}},
    {13, {"help index"}},
    {-1, {}},
    {2, {}},
    {3, {}},
    {5, {}},
    {9, {}},
    {14, {}},
};

TEST(SpawnAppEvent, EachTagOpensItsTargetAfterShowingWhatItOpens) {
  for (const Case& c : succeeding) {
    RecordingLauncher launcher;
    SpawnAppEvent(launcher, launcher, c.tag);
    EXPECT_EQ(launcher.calls, c.calls) << c.tag;
  }
}

TEST(SpawnAppEvent, AFailedLaunchLeavesTheTargetAndTheShellsDescription) {
  const std::vector<Case> failing{
      {1,
       {"status Opening document C:\\Program Files\\Tarvex\\WhatsNew.Txt",
        "open C:\\Program Files\\Tarvex\\WhatsNew.Txt",
        "status Error: C:\\Program Files\\Tarvex\\WhatsNew.Txt - The specified file was not found."}},
      {11,
       {"status Starting application C:\\WINDOWS\\system32\\notepad.exe", "open C:\\WINDOWS\\system32\\notepad.exe",
        "status Error: C:\\WINDOWS\\system32\\notepad.exe - The specified file was not found."}},
  };
  for (const Case& c : failing) {
    RecordingLauncher launcher;
    launcher.launchSucceeds = false;
    SpawnAppEvent(launcher, launcher, c.tag);
    EXPECT_EQ(launcher.calls, c.calls) << c.tag;
  }
}

TEST(SpawnApp, ACodeWithoutDescriptionEndsTheErrorWithTheDash) {
  RecordingLauncher launcher;
  launcher.launchSucceeds = false;
  launcher.errorText = "";
  SpawnApp(launcher, "Opening document ", "C:\\a.xyz");
  EXPECT_EQ(launcher.calls,
            (Calls{"status Opening document C:\\a.xyz", "open C:\\a.xyz", "status Error: C:\\a.xyz - "}));
}

}  // namespace
