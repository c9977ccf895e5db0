#pragma once

#include <ostream>

#include "image/EditOptions.h"

// restore BATCH IMAGE START: carries out the batch file inside the image,
// once every line is shown to succeed; with --dry-run only that check.
int runRestore(const EditOptions& options, std::ostream& out, std::ostream& err);
