#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "services/settings/Registry.h"

// A value that could not be read as asked, or could not be written.
class ERegistryException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Values as the typed writers below store them.
TRegistryValue IntegerValue(std::int32_t value);
TRegistryValue StringValue(const std::string& text);

// Typed access to the values of an open key; each throws ERegistryException
// when the value is absent, of another type, or cannot be written.
std::int32_t ReadInteger(const TRegistryKey& key, const std::string& name);
// REG_SZ or REG_EXPAND_SZ, taken as it stands (nothing is expanded).
std::string ReadString(const TRegistryKey& key, const std::string& name);
void WriteInteger(TRegistryKey& key, const std::string& name, std::int32_t value);
void WriteBool(TRegistryKey& key, const std::string& name, bool value);
void WriteString(TRegistryKey& key, const std::string& name, const std::string& text);
