#pragma once

#include <ostream>

#include "image/EditOptions.h"

// strip BATCH IMAGE START: removes the long names of the tree from START,
// once the batch file is shown to give every one back (check --complete).
int runStrip(const EditOptions& options, std::ostream& out, std::ostream& err);
