#pragma once

#include <cstdint>

#include "services/launch/HelpViewer.h"

// The old help engine's commands that ask for a topic by its context number.
inline constexpr std::uint16_t helpCommandContext = 1;
inline constexpr std::uint16_t helpCommandContextPopup = 8;

// The application's help hook. A topic request is shown from the help file
// (true when a window came up) and taken from the framework; any other
// command is left to the framework (CallHelp true) and answered true.
bool FormHelp(HelpViewer& help, std::uint16_t Command, int Data, bool& CallHelp);
