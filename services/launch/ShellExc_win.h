#pragma once

#include <string>

#include "services/launch/ShellExc.h"

// Hands file, parameters and folder to the shell's execute call with no owner
// window and no verb, so the file's default action runs; returns the shell's
// code and keeps it as the most recent one.
int shellRun(const std::string& file, const std::string& parameters, const std::string& folder, int showCommand);
// shellRun, true when the shell accepted (a code above 32).
bool shellRunOk(const std::string& file, const std::string& parameters, const std::string& folder, int showCommand);
// Opens target shown normally.
bool shellOpen(const std::string& target);

// The code of the most recent launch, 0 before the first, and its description.
int lastShellCode();
std::string shellErrorText();
