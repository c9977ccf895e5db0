#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/form/MainForm_win.h"

// The program's life once its main window exists: the start-up with the
// command line's words, the message loop, and the end, which stops the runs
// still going (stopRuns) and then writes the settings and the placement. A
// session that ends (log-off, shut-down) ends the program the same way.
// Answers the exit status.
int runProgram(TMainForm& mainForm, const std::vector<std::string>& words, const std::function<void()>& stopRuns);
