/*
 * Stores keys in a map by upper-cased path, each with a vector of values searched without regard
 * to case. An opened key refers to the stored vector, which stays in place as more keys are added,
 * so writes through it show at once in the registry; it must not outlive that registry.
 */
#include "tests/support/MemoryRegistry.h"

#include <algorithm>

namespace {

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return text;
}

MemoryRegistry::Values::iterator find(MemoryRegistry::Values& values, const std::string& name) {
  return std::find_if(values.begin(), values.end(),
                      [&name](const auto& entry) { return upper(entry.first) == upper(name); });
}

}  // namespace

class MemoryKey final : public TRegistryKey {
 public:
  MemoryKey(MemoryRegistry& registry, MemoryRegistry::Values& values) : registry(registry), values(values) {}

  std::optional<TRegistryValue> Value(const std::string& name) const override {
    const auto entry = find(values, name);
    if (entry == values.end()) return std::nullopt;
    return entry->second;
  }

  bool SetValue(const std::string& name, const TRegistryValue& value) override {
    if (registry.unwritableValues.contains(upper(name))) return false;
    const auto entry = find(values, name);
    if (entry == values.end()) {
      values.emplace_back(name, value);
    } else {
      // The entry keeps its position and the spelling of its name from the first write.
      entry->second = value;
    }
    return true;
  }

 private:
  MemoryRegistry& registry;
  MemoryRegistry::Values& values;
};

std::unique_ptr<TRegistryKey> MemoryRegistry::OpenKey(const std::string& path) {
  if (unopenableKeys.contains(upper(path))) return nullptr;
  // Opening a missing key creates it empty, so key() finds it from then on.
  return std::make_unique<MemoryKey>(*this, keys[upper(path)]);
}

const MemoryRegistry::Values* MemoryRegistry::key(const std::string& path) const {
  const auto found = keys.find(upper(path));
  return found == keys.end() ? nullptr : &found->second;
}

void MemoryRegistry::put(const std::string& path, const std::string& name, const TRegistryValue& value) {
  // The path must not be among unopenableKeys, as OpenKey would return null.
  OpenKey(path)->SetValue(name, value);
}
