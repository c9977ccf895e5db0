#pragma once

#include <string>

// The name of the system's default input method; empty when the default
// keyboard layout is no input method, or the system has none.
std::string systemImeName();
