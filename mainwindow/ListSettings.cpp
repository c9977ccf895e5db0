#include "mainwindow/ListSettings.h"

TSettings settingsOf(const TRestorationList& list, const TFileHistory& history) {
  const TImpStringgrid& grid = list.stringgrid1;
  TSettings settings{.StartPath = grid.Cells(1, 1),
                     .OutputBatchName = grid.Cells(2, 1),
                     .DirDepthStr = grid.Cells(3, 1),
                     .debugMode = list.DebugFlag()};
  for (int slot = 1; slot <= TFileHistory::kept; ++slot) {
    settings.fileHistory[static_cast<std::size_t>(slot - 1)] = history.Slot(slot);
  }
  return settings;
}

void applySettings(const TSettings& settings, TRestorationList& list, TFileHistory& history) {
  list.stringgrid1.SetRows(1, {"", settings.StartPath, settings.OutputBatchName, settings.DirDepthStr});
  list.SetDebugFlag(settings.debugMode);
  for (int slot = 1; slot <= TFileHistory::kept; ++slot) {
    history.SetSlot(slot, settings.fileHistory[static_cast<std::size_t>(slot - 1)]);
  }
}
