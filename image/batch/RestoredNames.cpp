#include "image/batch/RestoredNames.h"

#include <fstream>

#include "engine/TempNameCounter.h"
#include "image/batch/BatchReader.h"
#include "image/fat/OemCodePage.h"
#include "image/io/HostSystem.h"

RestoredNames RestoredNames::of(const std::string& path) {
  RestoredNames names;
  std::ifstream input(hostPath(path), std::ios::binary);
  if (!input) return names;
  try {
    BatchReader reader(input);
    for (BatchLine line; reader.next(line);) {
      if (line.kind == BatchLine::Kind::enteringFolder && names.start.empty()) names.start = line.path;
      // The first step of a two-step rename gives back no name.
      if (line.kind != BatchLine::Kind::ren || isTempName(line.target)) continue;
      const std::size_t slash = line.path.rfind('\\');
      const std::string folder = slash == std::string::npos ? std::string() : line.path.substr(0, slash + 1);
      names.paths.insert(caselessName(folder + line.target));
    }
  } catch (const BatchFormatError&) {
    return {};
  }
  return names;
}

std::size_t RestoredNames::notIn(const RestoredNames& other) const {
  if (caselessName(start) != caselessName(other.start)) return 0;
  std::size_t missing = 0;
  for (const std::string& name : paths) missing += !other.paths.contains(name);
  return missing;
}
