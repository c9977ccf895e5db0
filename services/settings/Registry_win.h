#pragma once

#include "services/settings/Registry.h"

// The current user's part of the Windows registry.
class TWin32Registry final : public TRegistry {
 public:
  std::unique_ptr<TRegistryKey> OpenKey(const std::string& path) override;
};
