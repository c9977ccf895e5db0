#pragma once

#include <string>
#include <vector>

#include "image/DiskVolumes.h"
#include "image/report/Report.h"

// Which volume of the image a command works on: on a partitioned disk the
// partition --partition names (by Linux's numbers), else the drive START's
// letter names as DOS gives letters on one hard disk; a bare volume whatever
// the letter (it only labels). Says what is wrong with the table, if
// anything (damaged), fills place and returns 0; else says why not and returns the exit status: 2 for
// a partition or drive the disk does not have or one that holds no FAT
// volume (listing those there are) or a virtual-disk file of a format it
// does not read (saying how to convert it), 1 for a disk whose table cannot be read
// or a partition that is not followed. A disk that cannot be opened is left
// to the command, which says why.
int chooseVolume(const std::string& image, unsigned partition, char drive, Report& report, VolumePlace& place,
                 bool& damaged);
