#include "services/settings/RegistryValues.h"

namespace {

TRegistryValue readValue(const TRegistryKey& key, const std::string& name) {
  std::optional<TRegistryValue> value = key.Value(name);
  if (!value) throw ERegistryException("Failed to get data for '" + name + "'");
  return *std::move(value);
}

[[noreturn]] void invalidType(const std::string& name) {
  throw ERegistryException("Invalid data type for '" + name + "'");
}

void writeValue(TRegistryKey& key, const std::string& name, const TRegistryValue& value) {
  if (!key.SetValue(name, value)) throw ERegistryException("Failed to set data for '" + name + "'");
}

}  // namespace

std::int32_t ReadInteger(const TRegistryKey& key, const std::string& name) {
  const TRegistryValue value = readValue(key, name);
  if (value.type != rdInteger || value.data.size() != 4) invalidType(name);
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(bits);
}

std::string ReadString(const TRegistryKey& key, const std::string& name) {
  TRegistryValue value = readValue(key, name);
  if (value.type != rdString && value.type != rdExpandString) invalidType(name);
  // The text ends at its terminating zero, which a value may lack.
  if (const std::size_t end = value.data.find('\0'); end != std::string::npos) value.data.resize(end);
  return value.data;
}

TRegistryValue IntegerValue(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  std::string data;
  for (int shift = 0; shift < 32; shift += 8) data += static_cast<char>(bits >> shift & 0xFFu);
  return {rdInteger, data};
}

TRegistryValue StringValue(const std::string& text) { return {rdString, text + '\0'}; }

void WriteInteger(TRegistryKey& key, const std::string& name, std::int32_t value) {
  writeValue(key, name, IntegerValue(value));
}

void WriteBool(TRegistryKey& key, const std::string& name, bool value) { WriteInteger(key, name, value ? 1 : 0); }

void WriteString(TRegistryKey& key, const std::string& name, const std::string& text) {
  writeValue(key, name, StringValue(text));
}
