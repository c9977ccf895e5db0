#include "services/settings/Settings.h"

#include <gtest/gtest.h>

#include "services/settings/RegistryValues.h"
#include "tests/support/MemoryRegistry.h"

namespace {

const std::string folder = "C:\\Current\\";
const TSettings stored{.StartPath = "D:\\Data",
                       .OutputBatchName = "D:\\out.bat",
                       .DirDepthStr = "Up to 3",
                       .debugMode = true,
                       .fileHistory = {"C:\\a.lfn", "C:\\b.lfn", "", "", "C:\\e.lfn"}};
const TSettings firstStart{.StartPath = folder};

struct LoadCase {
  const char* name;
  MemoryRegistry::Values values;
  TSettings expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LoadCase loadCases[] = {
    {"FirstStart", {}, firstStart},
    {"DebugModeAsString", {{"debugMode", StringValue("1")}}, firstStart},
    {"DebugModeAsDwordTwo", {{"DEBUGMODE", IntegerValue(2)}}, {.StartPath = folder, .debugMode = true}},
    {"OnlyHistoryTwo",
     {{"fileHistory2", StringValue("C:\\Lists\\two.lfn")}},
     {.StartPath = folder, .fileHistory = {"", "C:\\Lists\\two.lfn", "", "", ""}}},
    {"RowOneAsStored",
     {{"StartPath", StringValue("D:\\Data")},
      {"OutputBatchName", {rdExpandString, std::string("%TEMP%\\x.bat\0", 13)}},
      {"DirDepthStr", StringValue("None")}},
     {.StartPath = "D:\\Data", .OutputBatchName = "%TEMP%\\x.bat", .DirDepthStr = "None"}},
    {"WrongTypesGiveDefaults",
     {{"StartPath", IntegerValue(1)}, {"DirDepthStr", {rdBinary, "All"}}, {"debugMode", {rdInteger, "\1\0"}}},
     firstStart},
};

class SettingsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoad, FallsBackSilentlyPerValue) {
  MemoryRegistry registry;
  for (const auto& [name, value] : GetParam().values) registry.put(settingsKey, name, value);
  EXPECT_EQ(loadSettings(registry, stored, folder), GetParam().expected);
  ASSERT_NE(registry.key("Software\\Velkor Software\\TARVEX!"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsLoad, testing::ValuesIn(loadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST(Settings, AKeyThatCannotBeOpenedLeavesEverythingAsItIs) {
  MemoryRegistry registry;
  registry.unopenableKeys.insert("SOFTWARE\\VELKOR SOFTWARE\\TARVEX!");
  EXPECT_EQ(loadSettings(registry, stored, folder), stored);
  EXPECT_NO_THROW(saveSettings(registry, stored));
  EXPECT_EQ(registry.key(settingsKey), nullptr);
}

TEST(Settings, SavingWritesAllNineValuesAndReplacesOldTypes) {
  MemoryRegistry registry;
  registry.put(settingsKey, "debugMode", StringValue("yes"));
  registry.put(settingsKey, "fileHistory3", StringValue("C:\\old.lfn"));
  saveSettings(registry, stored);
  const MemoryRegistry::Values expected{
      {"debugMode", IntegerValue(1)},
      {"fileHistory3", StringValue("")},
      {"StartPath", StringValue("D:\\Data")},
      {"OutputBatchName", StringValue("D:\\out.bat")},
      {"DirDepthStr", StringValue("Up to 3")},
      {"fileHistory1", StringValue("C:\\a.lfn")},
      {"fileHistory2", StringValue("C:\\b.lfn")},
      {"fileHistory4", StringValue("")},
      {"fileHistory5", StringValue("C:\\e.lfn")},
  };
  EXPECT_EQ(*registry.key(settingsKey), expected);
  EXPECT_EQ(loadSettings(registry, firstStart, folder), stored);
}

TEST(Settings, AValueThatCannotBeWrittenStopsTheSaving) {
  MemoryRegistry registry;
  registry.unwritableValues.insert("DIRDEPTHSTR");
  try {
    saveSettings(registry, stored);
    FAIL() << "no error";
  } catch (const ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'DirDepthStr'");
  }
  const MemoryRegistry::Values written{{"StartPath", StringValue("D:\\Data")},
                                       {"OutputBatchName", StringValue("D:\\out.bat")}};
  EXPECT_EQ(*registry.key(settingsKey), written);
}

}  // namespace
