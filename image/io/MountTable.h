#pragma once

#include <string>

// Where Linux has the image mounted: the file itself, a loop device over it
// (whole or a partition of it), or the block device it is. Empty when it is
// not mounted, and always in the Windows build.
std::string mountPointOf(const std::string& imagePath);

// The same from a mount table's text (as /proc/self/mounts gives it) and
// the folder where the kernel describes block devices ("/sys/block").
std::string mountPointIn(const std::string& mountTable, const std::string& imagePath, const std::string& blockDevices);
