#pragma once

#include "engine/FileApiSwitch.h"

// The process-wide switch over SetFileApisToOEM / SetFileApisToANSI.
FileApiSwitch& fileApiSwitch();
