#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "basics/ListTexts.h"
#include "image/DiskVolumes.h"

struct ScanOptions {
  std::string image;
  VolumePlace volume;                    // where in image
  std::string start;                     // "C:\Work"
  std::string depthText = allDepthText;  // "All", "None" or "Up to N"
  std::vector<std::string> excludes;     // written like start
  bool debug = false;
  bool force = false;
  bool salvage = false;  // entries take the long names proven theirs from slots that give no entry one  // replaces a batch file that gives back names this scan does not
  std::string output = "LFNRENEW.BAT";
  bool showProgress = false;
};

// Walks the image as a restoration run of one row and writes its batch file
// to options.output. Reports to out and err; returns the exit status.
int runScan(const ScanOptions& options, std::ostream& out, std::ostream& err);
