#pragma once

#include "mainwindow/FileHistory.h"
#include "mainwindow/RestorationList.h"
#include "services/settings/Settings.h"

// The settings as the main window holds them: row 1 of the restoration
// grid, the debug flag and history slots 1 to 5.
TSettings settingsOf(const TRestorationList& list, const TFileHistory& history);
void applySettings(const TSettings& settings, TRestorationList& list, TFileHistory& history);
