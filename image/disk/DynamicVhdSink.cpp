#include "image/disk/DynamicVhdSink.h"

#include <algorithm>
#include <stdexcept>

#include "image/io/ImageError.h"

namespace {

constexpr std::uint32_t sectorBytes = 512;

void storeBigEndian32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 3; i >= 0; --i, value >>= 8) at[i] = static_cast<std::uint8_t>(value);
}

}  // namespace

DynamicVhdSink::DynamicVhdSink(SectorSink& file, VirtualDisk& disk, std::uint64_t fileBytes,
                               std::function<void(std::uint64_t)> grow)
    : file(file),
      disk(disk),
      layout(disk.DynamicLayout()),
      footerAt(fileBytes - vhdFooterBytes),
      grow(std::move(grow)) {
  if (layout.tableOffset % sectorBytes != 0 || footerAt % sectorBytes != 0) {
    throw ImageError(disk.Name(),
                     "a dynamic VHD whose table or footer does not start on a sector: this program "
                     "does not change it");
  }
}

std::uint32_t DynamicVhdSink::blockSector(std::uint64_t block) {
  if (layout.table[block] != VirtualDisk::unallocated) return layout.table[block];
  if (const auto found = allocated.find(block); found != allocated.end()) return found->second;
  const std::uint64_t sector = footerAt / sectorBytes;
  if (sector >= VirtualDisk::unallocated)
    throw ImageError(disk.Name(), "the dynamic VHD has no room for another block");
  allocated.emplace(block, static_cast<std::uint32_t>(sector));
  bitmaps.emplace(block, std::vector<std::uint8_t>(layout.bitmapBytes, 0));
  footerAt += layout.bitmapBytes + layout.blockBytes;
  grow(footerAt + vhdFooterBytes);
  return static_cast<std::uint32_t>(sector);
}

void DynamicVhdSink::write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) {
  if (finished) throw std::logic_error("a write into a dynamic VHD after its change was finished");
  std::uint64_t at = firstSector * sectorBytes;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::uint64_t block = at / layout.blockBytes;
    const std::uint64_t inBlock = at % layout.blockBytes;
    const std::size_t piece =
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - done, layout.blockBytes - inBlock));
    const std::uint64_t first = blockSector(block);
    file.write(first + layout.bitmapBytes / sectorBytes + inBlock / sectorBytes, bytes.subspan(done, piece));
    auto bitmap = bitmaps.find(block);
    if (bitmap == bitmaps.end()) bitmap = bitmaps.emplace(block, disk.blockBitmap(block)).first;
    for (std::uint64_t sector = inBlock / sectorBytes; sector < (inBlock + piece) / sectorBytes; ++sector)
      bitmap->second[sector / 8] |= static_cast<std::uint8_t>(0x80 >> (sector % 8));
    at += piece;
    done += piece;
  }
}

void DynamicVhdSink::writeBitmaps() {
  for (const auto& [block, bitmap] : bitmaps) file.write(blockSector(block), bitmap);
}

void DynamicVhdSink::writeTable() {
  std::vector<std::uint64_t> tableSectors;
  for (const auto& entry : allocated) tableSectors.push_back(entry.first * 4 / sectorBytes);
  tableSectors.erase(std::unique(tableSectors.begin(), tableSectors.end()), tableSectors.end());
  for (const std::uint64_t sector : tableSectors) {
    std::vector<std::uint8_t> bytes(sectorBytes);
    disk.readFile(layout.tableOffset + sector * sectorBytes, bytes.data(), bytes.size());
    for (const auto& [block, first] : allocated) {
      if (block * 4 / sectorBytes == sector) storeBigEndian32(bytes.data() + block * 4 % sectorBytes, first);
    }
    file.write(layout.tableOffset / sectorBytes + sector, bytes);
  }
}

void DynamicVhdSink::finish() {
  if (finished) return;
  finished = true;
  writeBitmaps();
  if (allocated.empty()) return;
  writeTable();
  file.write(footerAt / sectorBytes, disk.Footer());
}
