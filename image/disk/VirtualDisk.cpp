#include "image/disk/VirtualDisk.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "image/io/LittleEndian.h"

namespace {

std::uint64_t bigEndian(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = value << 8 | bytes[i];
  return value;
}

// The VHD footer (big-endian numbers) and the dynamic disk header.
constexpr std::string_view footerCookie = "conectix";
constexpr std::size_t dataOffsetAt = 16;
constexpr std::size_t currentSizeAt = 48;
constexpr std::size_t diskTypeAt = 60;
constexpr std::uint32_t fixedType = 2;
constexpr std::uint32_t dynamicType = 3;
constexpr std::uint32_t differencingType = 4;
constexpr std::string_view headerCookie = "cxsparse";
constexpr std::size_t headerBytes = 1024;
constexpr std::size_t tableOffsetAt = 16;
constexpr std::size_t tableEntriesAt = 28;
constexpr std::size_t blockSizeAt = 32;
constexpr std::size_t headerChecksumAt = 36;
constexpr std::uint32_t sectorBytes = 512;

bool startsWith(const std::uint8_t* bytes, std::size_t size, std::string_view text) {
  return size >= text.size() && std::memcmp(bytes, text.data(), text.size()) == 0;
}

std::string convertAdvice(const std::string& name, const std::string& format, const std::string& qemuFormat) {
  return "a " + format + " file, which this program does not read: convert it with 'qemu-img convert -O raw " + name +
         " disk.img', and back with 'qemu-img convert -O " + qemuFormat + " disk.img " + name + "' afterwards";
}

// The formats known by their first bytes.
void refuseOtherFormats(ImageReader& file) {
  std::array<std::uint8_t, 512> start{};
  const std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), start.size()));
  file.read(0, start.data(), got);
  const auto refuse = [&](const std::string& format, const std::string& qemuFormat) {
    throw UnreadableContainer(file.Name(), convertAdvice(file.Name(), format, qemuFormat));
  };
  if (startsWith(start.data(), got, "QFI\xFB")) refuse("qcow2", "qcow2");
  if (startsWith(start.data(), got, "KDMV") || startsWith(start.data(), got, "# Disk DescriptorFile"))
    refuse("VMDK", "vmdk");
  if (got >= 0x44 && loadLe32(start.data() + 0x40) == 0xBEDA107F) refuse("VDI", "vdi");
  if (startsWith(start.data(), got, "vhdxfile")) refuse("VHDX", "vhdx");
}

}  // namespace

std::uint32_t vhdChecksum(const std::uint8_t* footer, std::size_t bytes, std::size_t checksumAt) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    if (i < checksumAt || i >= checksumAt + 4) sum += footer[i];
  }
  return ~sum;
}

VirtualDisk::VirtualDisk(std::unique_ptr<ImageReader> file) : file(std::move(file)), size(this->file->Size()) {
  ImageReader& source = *this->file;
  refuseOtherFormats(source);
  if (size < vhdFooterBytes) return;
  source.read(size - vhdFooterBytes, footer.data(), footer.size());
  if (!startsWith(footer.data(), footer.size(), footerCookie)) return;
  const auto fail = [&](const std::string& problem) { throw ImageError(source.Name(), "a VHD whose " + problem); };
  if (bigEndian(footer.data() + vhdChecksumAt, 4) != vhdChecksum(footer.data(), footer.size(), vhdChecksumAt))
    fail("footer's checksum does not match its bytes");
  const std::uint64_t diskBytes = bigEndian(footer.data() + currentSizeAt, 8);
  const std::uint32_t type = static_cast<std::uint32_t>(bigEndian(footer.data() + diskTypeAt, 4));
  if (type == differencingType) {
    throw UnreadableContainer(source.Name(),
                              "a differencing VHD, which holds only the changes to its parent disk: "
                              "merge it first ('qemu-img convert -O raw " +
                                  source.Name() + " disk.img' reads it with its parent)");
  }
  if (type == fixedType) {
    if (diskBytes > size - vhdFooterBytes) fail("footer describes a disk larger than the file");
    format = Format::fixedVhd;
    size = diskBytes;
    return;
  }
  if (type != dynamicType) fail("footer gives the disk type " + std::to_string(type));
  const std::uint64_t headerAt = bigEndian(footer.data() + dataOffsetAt, 8);
  if (headerAt > this->file->Size() || headerBytes > this->file->Size() - headerAt)
    fail("dynamic header lies past the end of the file");
  std::array<std::uint8_t, headerBytes> header{};
  source.read(headerAt, header.data(), header.size());
  if (!startsWith(header.data(), header.size(), headerCookie) ||
      bigEndian(header.data() + headerChecksumAt, 4) != vhdChecksum(header.data(), header.size(), headerChecksumAt))
    fail("dynamic header is damaged");
  dynamic.tableOffset = bigEndian(header.data() + tableOffsetAt, 8);
  dynamic.blockBytes = static_cast<std::uint32_t>(bigEndian(header.data() + blockSizeAt, 4));
  const std::uint64_t entries = bigEndian(header.data() + tableEntriesAt, 4);
  if (dynamic.blockBytes < sectorBytes || dynamic.blockBytes % sectorBytes != 0 ||
      entries * dynamic.blockBytes < diskBytes || dynamic.tableOffset > this->file->Size() ||
      entries * 4 > this->file->Size() - dynamic.tableOffset)
    fail("dynamic header describes blocks the file cannot hold");
  const std::uint32_t bitmapBits = dynamic.blockBytes / sectorBytes;
  dynamic.bitmapBytes = ((bitmapBits + 7) / 8 + sectorBytes - 1) / sectorBytes * sectorBytes;
  std::vector<std::uint8_t> table(static_cast<std::size_t>(entries * 4));
  source.read(dynamic.tableOffset, table.data(), table.size());
  for (std::size_t i = 0; i < entries; ++i) {
    const auto sector = static_cast<std::uint32_t>(bigEndian(table.data() + i * 4, 4));
    const std::uint64_t end = std::uint64_t{sector} * sectorBytes + dynamic.bitmapBytes + dynamic.blockBytes;
    if (sector != unallocated && end > this->file->Size())
      fail("block " + std::to_string(i) + " lies past the end of the file");
    dynamic.table.push_back(sector);
  }
  format = Format::dynamicVhd;
  size = diskBytes;
}

void VirtualDisk::read(std::uint64_t offset, void* buffer, std::size_t count) {
  if (format == Format::raw) return file->read(offset, buffer, count);  // its own words for a read past the end
  if (offset > size || count > size - offset) {
    throw ImageError(Name(), "the disk ends at byte " + std::to_string(size) + ", before byte " +
                                 std::to_string(offset + count) + " that the file system needs");
  }
  if (format == Format::dynamicVhd) return readDynamic(offset, static_cast<std::uint8_t*>(buffer), count);
  file->read(offset, buffer, count);
}

const std::vector<std::uint8_t>& VirtualDisk::bitmapOf(std::uint64_t block) {
  if (block != bitmapBlock) {
    bitmap.resize(dynamic.bitmapBytes);
    file->read(std::uint64_t{dynamic.table[block]} * sectorBytes, bitmap.data(), bitmap.size());
    bitmapBlock = block;
  }
  return bitmap;
}

bool VirtualDisk::sectorPresent(std::uint64_t offset) {
  const std::uint64_t block = offset / dynamic.blockBytes;
  if (dynamic.table[block] == unallocated) return false;
  const std::uint64_t sector = offset % dynamic.blockBytes / sectorBytes;
  return (bitmapOf(block)[sector / 8] & (0x80 >> (sector % 8))) != 0;
}

void VirtualDisk::readDynamic(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  while (count > 0) {
    const std::uint64_t block = offset / dynamic.blockBytes;
    const std::uint64_t inBlock = offset % dynamic.blockBytes;
    // A sector at a time where the bitmap leaves some out, else the run to the block's end.
    std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, dynamic.blockBytes - inBlock));
    if (dynamic.table[block] == unallocated) {
      std::memset(buffer, 0, piece);
    } else {
      const std::uint64_t data = std::uint64_t{dynamic.table[block]} * sectorBytes + dynamic.bitmapBytes;
      file->read(data + inBlock, buffer, piece);
      for (std::size_t at = 0; at < piece;) {
        const std::size_t sectorEnd =
            static_cast<std::size_t>((offset + at) / sectorBytes * sectorBytes + sectorBytes - offset);
        const std::size_t end = std::min(piece, sectorEnd);
        if (!sectorPresent(offset + at)) std::memset(buffer + at, 0, end - at);
        at = end;
      }
    }
    offset += piece;
    buffer += piece;
    count -= piece;
  }
}
