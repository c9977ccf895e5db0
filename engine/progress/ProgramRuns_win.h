#pragma once

#include <functional>

#include "engine/RunEnvironment.h"
#include "engine/RunOutcome.h"

class TProgress;

// What the program's restoration runs work with: the Win32 file functions,
// the application's message loop and a progress window of their own, which
// the application keeps. onNewWindow (may be empty) learns of each window.
RunEnvironment programRunEnvironment(std::function<void(RunOutcome)> reduceThreadcount,
                                     std::function<void(TProgress&)> onNewWindow = {});

// Stops every run still going, each deleting its unfinished batch file as
// Cancel does, and handles messages until all of them have ended.
void stopProgramRuns();
