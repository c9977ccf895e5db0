#include "image/Terminal.h"

#include <io.h>

#include "engine/NameRule.h"

bool stderrIsTerminal() { return _isatty(2) != 0; }

std::string shownName(std::string_view name) { return printableName(name); }
