#pragma once

#include <cstdint>
#include <span>
#include <string>

// Where a planned change of an image goes, as whole sectors: to an undo
// file on the way to the image, or only counted for a dry run.
class SectorSink {
 public:
  virtual ~SectorSink() = default;
  // The sectors written from now on belong to place, as messages name it:
  // a folder ("\Work") or "the FAT".
  virtual void enterPlace(const std::string&) {}
  // bytes: whole sectors from firstSector on, as the change leaves them.
  virtual void write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) = 0;
};
