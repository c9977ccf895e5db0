#include "services/settings/StdRegistry.h"

#include "services/settings/RegistryValues.h"

bool readRegBool(const TRegistryKey& key, const std::string& name, bool defaultValue) {
  try {
    return ReadInteger(key, name) != 0;
  } catch (const ERegistryException&) {
    return defaultValue;
  }
}

std::string readRegString(const TRegistryKey& key, const std::string& name, const std::string& defaultValue) {
  try {
    return ReadString(key, name);
  } catch (const ERegistryException&) {
    return defaultValue;
  }
}
