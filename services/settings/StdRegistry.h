#pragma once

#include <string>

#include "services/settings/Registry.h"

// Reads a DWORD as a Boolean (non-zero is true); the default when the value
// is absent or is not a DWORD.
bool readRegBool(const TRegistryKey& key, const std::string& name, bool defaultValue);
// Reads a text; the default when the value is absent or is not a text.
std::string readRegString(const TRegistryKey& key, const std::string& name, const std::string& defaultValue);
