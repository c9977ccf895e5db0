#pragma once

#include <string>

namespace setup {

// The welcome prompt: true only when the user chooses OK.
bool confirmInstall(const std::string& applicationTitle);

}  // namespace setup
