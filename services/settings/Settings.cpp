#include "services/settings/Settings.h"

#include "services/settings/RegistryValues.h"
#include "services/settings/StdRegistry.h"

namespace {

std::string historyName(std::size_t index) { return "fileHistory" + std::to_string(index + 1); }

}  // namespace

TSettings loadSettings(TRegistry& registry, const TSettings& current, const std::string& currentFolder) {
  const std::unique_ptr<TRegistryKey> key = registry.OpenKey(settingsKey);
  if (!key) return current;
  const TSettings defaults;
  TSettings settings{
      .StartPath = readRegString(*key, "StartPath", currentFolder),
      .OutputBatchName = readRegString(*key, "OutputBatchName", defaults.OutputBatchName),
      .DirDepthStr = readRegString(*key, "DirDepthStr", defaults.DirDepthStr),
      .debugMode = readRegBool(*key, "debugMode", defaults.debugMode),
  };
  for (std::size_t i = 0; i < settings.fileHistory.size(); ++i) {
    settings.fileHistory[i] = readRegString(*key, historyName(i), "");
  }
  return settings;
}

void saveSettings(TRegistry& registry, const TSettings& settings) {
  const std::unique_ptr<TRegistryKey> key = registry.OpenKey(settingsKey);
  if (!key) return;
  WriteString(*key, "StartPath", settings.StartPath);
  WriteString(*key, "OutputBatchName", settings.OutputBatchName);
  WriteString(*key, "DirDepthStr", settings.DirDepthStr);
  WriteBool(*key, "debugMode", settings.debugMode);
  for (std::size_t i = 0; i < settings.fileHistory.size(); ++i) {
    WriteString(*key, historyName(i), settings.fileHistory[i]);
  }
}
