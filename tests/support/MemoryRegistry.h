#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/settings/Registry.h"

// A registry in memory for tests: keys and value names match whatever their
// letter case; values keep the order in which they were first written.
// Keys can be made impossible to open and values impossible to write.
class MemoryRegistry final : public TRegistry {
 public:
  using Values = std::vector<std::pair<std::string, TRegistryValue>>;

  std::unique_ptr<TRegistryKey> OpenKey(const std::string& path) override;

  // The key's values, or none when the key does not exist.
  const Values* key(const std::string& path) const;
  void put(const std::string& path, const std::string& name, const TRegistryValue& value);

  std::set<std::string> unopenableKeys;    // upper-cased paths
  std::set<std::string> unwritableValues;  // upper-cased names, in any key

 private:
  friend class MemoryKey;
  std::map<std::string, Values> keys;  // by upper-cased path
};
