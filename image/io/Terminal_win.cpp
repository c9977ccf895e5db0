#include "image/io/Terminal.h"

#include <io.h>

bool stderrIsTerminal() { return _isatty(2) != 0; }
