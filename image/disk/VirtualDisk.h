#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/io/ImageError.h"
#include "image/io/ImageReader.h"

// A virtual-disk file this program does not read (qcow2, VMDK, VDI, VHDX,
// a differencing VHD), known by its signature: the message says how to
// convert it.
class UnreadableContainer : public ImageError {
 public:
  using ImageError::ImageError;
};

// The disk a file holds: its bytes as they are (a raw image or a device),
// all but the 512-byte footer of a fixed VHD, or the blocks of a dynamic
// VHD found through its block allocation table (a block not allocated, and
// a sector its block's bitmap leaves out, read as zeros).
class VirtualDisk final : public ImageReader {
 public:
  enum class Format { raw, fixedVhd, dynamicVhd };

  // Throws UnreadableContainer for a format it does not read, ImageError
  // for a VHD whose footer or header is damaged.
  explicit VirtualDisk(std::unique_ptr<ImageReader> file);

  Format Kind() const { return format; }
  const std::string& Name() const override { return file->Name(); }
  std::uint64_t Size() const override { return size; }
  void read(std::uint64_t offset, void* buffer, std::size_t count) override;

  // A dynamic VHD's layout, for a change that writes into it.
  struct Dynamic {
    std::uint64_t tableOffset = 0;  // of the block allocation table, in the file
    std::uint32_t blockBytes = 0;
    std::uint32_t bitmapBytes = 0;     // before each block's data, whole sectors
    std::vector<std::uint32_t> table;  // each block's first sector in the file; unallocated for none
  };
  static constexpr std::uint32_t unallocated = 0xFFFFFFFF;
  const Dynamic& DynamicLayout() const { return dynamic; }
  // Whether the sector of the disk at offset holds data (its bit in its block's bitmap is set).
  bool sectorPresent(std::uint64_t offset);
  // The bitmap of an allocated block, as the file holds it.
  std::vector<std::uint8_t> blockBitmap(std::uint64_t block) { return bitmapOf(block); }
  // Bytes of the file itself.
  void readFile(std::uint64_t offset, void* buffer, std::size_t count) { file->read(offset, buffer, count); }
  // The footer, which a dynamic VHD keeps at its end.
  const std::array<std::uint8_t, 512>& Footer() const { return footer; }

 private:
  void readDynamic(std::uint64_t offset, std::uint8_t* buffer, std::size_t count);
  const std::vector<std::uint8_t>& bitmapOf(std::uint64_t block);

  std::unique_ptr<ImageReader> file;
  Format format = Format::raw;
  std::uint64_t size = 0;
  Dynamic dynamic;
  std::array<std::uint8_t, 512> footer{};
  std::uint64_t bitmapBlock = UINT64_MAX;  // whose bitmap is held
  std::vector<std::uint8_t> bitmap;
};

// The VHD footer's checksum: the ones' complement of the sum of its bytes, the checksum's own left out.
std::uint32_t vhdChecksum(const std::uint8_t* footer, std::size_t bytes, std::size_t checksumAt);
inline constexpr std::size_t vhdFooterBytes = 512;
inline constexpr std::size_t vhdChecksumAt = 64;
