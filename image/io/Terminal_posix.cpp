#include "image/io/Terminal.h"

#include <unistd.h>

bool stderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }
