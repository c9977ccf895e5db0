#include "image/MountTable.h"

std::string mountPointOf(const std::string&) { return {}; }
