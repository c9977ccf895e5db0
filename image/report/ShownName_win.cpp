#include "image/report/ShownName.h"

#include "engine/NameRule.h"

std::string shownName(std::string_view name) { return printableName(name); }
