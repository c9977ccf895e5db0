#include <windows.h>

#include <gtest/gtest.h>

#include "services/settings/FormInfo.h"
#include "services/settings/Registry_win.h"
#include "services/settings/RegistryValues.h"
#include "services/settings/Settings.h"
#include "tests/support/WinTree.h"

namespace {

const std::string settingsPath = "HKCU\\Software\\Velkor Software\\Tarvex!";
// As reg.exe names it in its output.
const std::string fullSettingsPath = "HKEY_CURRENT_USER\\Software\\Velkor Software\\Tarvex!";

struct RegAnswer {
  unsigned long exitCode;
  std::string output;
  bool operator==(const RegAnswer&) const = default;
};

// Runs Wine's own reg.exe.
RegAnswer reg(const std::string& arguments) {
  const std::string folder = wintree::makeScratchFolder("reg");
  const std::string output = folder + "reg.txt";
  const unsigned long exitCode = wintree::runCommand("reg " + arguments, folder, output);
  RegAnswer answer{exitCode, wintree::readFile(output)};
  wintree::removeTree(folder);
  return answer;
}

// A form that stays where the test puts it.
class FixedForm final : public TPlacedForm {
 public:
  std::string Name() const override { return "MainForm"; }
  TRect NormalBounds() const override { return bounds; }
  void SetWidth(int value) override { bounds.Right = bounds.Left + value; }
  void SetHeight(int value) override { bounds.Bottom = bounds.Top + value; }
  void SetLeft(int value) override { bounds = {value, bounds.Top, value + bounds.Width(), bounds.Bottom}; }
  void SetTop(int value) override { bounds = {bounds.Left, value, bounds.Right, value + bounds.Height()}; }
  TWindowState WindowState() const override { return state; }
  void SetWindowState(TWindowState value) override { state = value; }
  void SetPositionDesigned() override { designed = true; }
  bool TitleBarReachable() const override { return true; }
  void RestoreDesignedPlacement() override {}

  TRect bounds;
  TWindowState state = TWindowState::wsNormal;
  bool designed = false;
};

class RegistryTest : public testing::Test {
 protected:
  RegistryTest() { reg("delete \"HKCU\\Software\\Velkor Software\" /f"); }
  ~RegistryTest() override { reg("delete \"HKCU\\Software\\Velkor Software\" /f"); }

  TWin32Registry registry;
  FixedForm form;
  TFormInfo formInfo{form, registry, "Z:\\tarvex.exe"};
};

TEST_F(RegistryTest, AnExitWritesNineSettingsAndFivePlacementValues) {
  formInfo.SetAppName("Tarvex!");
  EXPECT_EQ(reg("query \"" + settingsPath + "\"").exitCode, 1u);
  // A first start leaves the key behind, empty.
  formInfo.Loaded();
  EXPECT_EQ(reg("query \"" + settingsPath + "\\MainForm\""), (RegAnswer{0, "\r\n"}));

  saveSettings(
      registry,
      {.StartPath = "Z:\\tmp\\Long folder", .debugMode = true, .fileHistory = {"Z:\\lists\\one.lfn", "", "", "", ""}});
  form.bounds = {-4, 30, 636, 510};
  form.state = TWindowState::wsMaximized;
  formInfo.Save();

  // reg.exe lists values by name.
  EXPECT_EQ(reg("query \"" + settingsPath + "\" /s").output,
            "\r\n" + fullSettingsPath +
                "\r\n"
                "    debugMode    REG_DWORD    0x1\r\n"
                "    DirDepthStr    REG_SZ    All\r\n"
                "    fileHistory1    REG_SZ    Z:\\lists\\one.lfn\r\n"
                "    fileHistory2    REG_SZ    \r\n"
                "    fileHistory3    REG_SZ    \r\n"
                "    fileHistory4    REG_SZ    \r\n"
                "    fileHistory5    REG_SZ    \r\n"
                "    OutputBatchName    REG_SZ    (LFNrenew.bat in start folder)\r\n"
                "    StartPath    REG_SZ    Z:\\tmp\\Long folder\r\n"
                "\r\n" +
                fullSettingsPath +
                "\\MainForm\r\n"
                "    Height    REG_DWORD    0x1e0\r\n"
                "    Left    REG_DWORD    0xfffffffc\r\n"
                "    Top    REG_DWORD    0x1e\r\n"
                "    Width    REG_DWORD    0x280\r\n"
                "    WindowState    REG_DWORD    0x0\r\n"
                "\r\n");

  FixedForm next;
  TFormInfo nextInfo{next, registry, "Z:\\tarvex.exe"};
  nextInfo.SetAppName("Tarvex!");
  nextInfo.Loaded();
  EXPECT_EQ(next.bounds, (TRect{-4, 30, 636, 510}));
  EXPECT_EQ(next.state, TWindowState::wsMaximized);
}

TEST_F(RegistryTest, ValuesOfOtherTypesAndMissingValuesGiveDefaults) {
  reg("add \"" + settingsPath + "\" /v debugMode /t REG_SZ /d 1 /f");
  reg("add \"" + settingsPath + "\" /v fileHistory2 /t REG_SZ /d Z:\\two.lfn /f");
  reg("add \"" + settingsPath + "\" /v DirDepthStr /t REG_EXPAND_SZ /d %TEMP% /f");
  EXPECT_EQ(
      loadSettings(registry, {}, "Z:\\here\\"),
      (TSettings{.StartPath = "Z:\\here\\", .DirDepthStr = "%TEMP%", .fileHistory = {"", "Z:\\two.lfn", "", "", ""}}));
  reg("add \"" + settingsPath + "\" /v debugMode /t REG_DWORD /d 2 /f");
  EXPECT_TRUE(loadSettings(registry, {}, "").debugMode);

  reg("add \"" + settingsPath + "\\MainForm\" /v Width /t REG_DWORD /d 500 /f");
  reg("add \"" + settingsPath + "\\MainForm\" /v Height /t REG_DWORD /d 300 /f");
  reg("add \"" + settingsPath + "\\MainForm\" /v Top /t REG_DWORD /d 7 /f");
  reg("add \"" + settingsPath + "\\MainForm\" /v WindowState /t REG_SZ /d 1 /f");
  form.bounds = {10, 10, 110, 110};
  formInfo.SetAppName("Tarvex!");
  formInfo.Load();
  EXPECT_EQ(form.bounds, (TRect{10, 10, 510, 310}));
  EXPECT_FALSE(form.designed);

  reg("add \"" + settingsPath + "\\MainForm\" /v Left /t REG_DWORD /d 3 /f");
  formInfo.Load();
  EXPECT_EQ(form.bounds, (TRect{3, 7, 503, 307}));
  EXPECT_EQ(form.state, TWindowState::wsNormal);
  EXPECT_FALSE(form.designed);
}

TEST_F(RegistryTest, AValueThatCannotBeWrittenIsReportedByName) {
  const std::unique_ptr<TRegistryKey> key = registry.OpenKey("Software\\Velkor Software\\Tarvex!");
  ASSERT_NE(key, nullptr);
  try {
    WriteString(*key, std::string(20000, 'n'), "too long a name");
    FAIL() << "no error";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to set data for '" + std::string(20000, 'n') + "'");
  }
}

}  // namespace
