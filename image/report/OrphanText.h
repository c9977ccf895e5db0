#pragma once

#include <string>

#include "image/fat/OrphanedSlots.h"

// An orphaned run for a message: `the long-name slots of "Letter 2.doc"
// (made for LETTER~2.DOC) that give no entry its name: no short entry
// follows them`, its characters shown as every name of the disk is.
std::string orphanText(const OrphanedRun& run);

// An orphaned run deleted from the folder named folderName ("\Work"), for the list of a change.
std::string removedOrphanText(const std::string& folderName, const OrphanedRun& run);
