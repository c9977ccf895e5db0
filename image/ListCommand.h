#pragma once

#include <ostream>
#include <string>

// list IMAGE: the volumes of the disk, what a person runs first on a disk
// they do not know: each partition's number, DOS drive letter, type, FAT
// kind, first sector, size and label; or the one volume of a disk without
// a partition table. Returns 0, 1 when the table is damaged, 2 for a
// virtual-disk file of a format it does not read.
int runList(const std::string& image, std::ostream& out, std::ostream& err);
