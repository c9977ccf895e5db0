#include "image/io/MountTable.h"

std::string mountPointOf(const std::string&) { return {}; }
