#pragma once

#include <ostream>
#include <string>

#include "image/DiskVolumes.h"

struct LsOptions {
  std::string image;
  VolumePlace volume;           // where in image
  std::string folder = "C:\\";  // written as on the DOS machine, like START
};

// ls IMAGE [FOLDER]: the folder's entries, one a line as mdir shows them,
// with the short name, attributes, size, date and long name; the damage met
// on the way is listed as scan lists it (and the status is 1).
int runLs(const LsOptions& options, std::ostream& out, std::ostream& err);
