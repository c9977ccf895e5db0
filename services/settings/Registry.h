#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Registry data types, numbered as the system numbers them.
enum TRegDataType : std::uint32_t {
  rdString = 1,        // REG_SZ
  rdExpandString = 2,  // REG_EXPAND_SZ
  rdBinary = 3,        // REG_BINARY
  rdInteger = 4,       // REG_DWORD, little-endian
};

// A value as the registry holds it: its type and its bytes (a string's bytes
// end in its terminating zero).
struct TRegistryValue {
  std::uint32_t type = rdBinary;
  std::string data;

  bool operator==(const TRegistryValue&) const = default;
};

// An open key. Names of values do not depend on letter case.
class TRegistryKey {
 public:
  virtual ~TRegistryKey() = default;
  // None when the value is absent or cannot be read.
  virtual std::optional<TRegistryValue> Value(const std::string& name) const = 0;
  // False when the value could not be written.
  virtual bool SetValue(const std::string& name, const TRegistryValue& value) = 0;
};

// The current user's part of the registry.
class TRegistry {
 public:
  virtual ~TRegistry() = default;
  // Opens a key below HKEY_CURRENT_USER with full access, creating it and the
  // keys above it when they do not exist; none when that fails. Key names do
  // not depend on letter case. The key closes when the object goes.
  virtual std::unique_ptr<TRegistryKey> OpenKey(const std::string& path) = 0;
};
