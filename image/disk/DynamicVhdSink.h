#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "image/disk/VirtualDisk.h"
#include "image/io/SectorSink.h"

// The sectors a change writes into the disk of a dynamic VHD, handed on as
// the file's (sectors of 512 bytes both). Each sector written gets its bit in
// its block's bitmap; a block not yet allocated is allocated as the format
// says: at the end of the file, where the footer was, with its entry in the
// block allocation table and its bitmap, and the footer written again after
// it. grow is told the file's new size before any sector past its end is
// handed on.
class DynamicVhdSink final : public SectorSink {
 public:
  DynamicVhdSink(SectorSink& file, VirtualDisk& disk, std::uint64_t fileBytes,
                 std::function<void(std::uint64_t size)> grow);

  void enterPlace(const std::string& place) override { file.enterPlace(place); }
  void write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) override;
  // Hands on the bitmaps, table sectors and footer the writes so far changed;
  // once, after the last write.
  void finish();

 private:
  std::uint32_t blockSector(std::uint64_t block);
  void writeBitmaps();
  void writeTable();

  SectorSink& file;
  VirtualDisk& disk;
  const VirtualDisk::Dynamic& layout;
  std::uint64_t footerAt;  // where the footer goes, after the blocks allocated
  std::function<void(std::uint64_t)> grow;
  std::map<std::uint64_t, std::uint32_t> allocated;            // block: its first sector in the file
  std::map<std::uint64_t, std::vector<std::uint8_t>> bitmaps;  // block: its bitmap with the change
  bool finished = false;
};
