#include "image/fat/FatVolume.h"

#include <algorithm>
#include <array>

#include "image/io/ImageError.h"
#include "image/io/LittleEndian.h"

namespace {

constexpr std::uint64_t fatWindowBytes = 64 * 1024;

std::string cutShortText(const FatGeometry& geometry, std::uint64_t imageBytes) {
  return "the boot sector describes a volume of " + std::to_string(geometry.VolumeBytes()) +
         " bytes, larger than the image (" + std::to_string(imageBytes) + " bytes)";
}

FatGeometry readGeometry(ImageReader& image) {
  std::array<std::uint8_t, bootSector::size> sector{};
  if (image.Size() < sector.size()) {
    throw ImageError(
        image.Name(),
        "not a FAT image: it is " + std::to_string(image.Size()) + " bytes long, shorter than a boot sector",
        ImageError::Kind::notUnderstood);
  }
  image.read(0, sector.data(), sector.size());
  const FatGeometry geometry = readBootSector(sector, image.Name());
  // A volume cut short still has its tables and root folder; without them nothing may be sized from it.
  if (std::uint64_t{geometry.firstDataSector} * geometry.bytesPerSector > image.Size()) {
    throw ImageError(image.Name(), cutShortText(geometry, image.Size()));
  }
  return geometry;
}

}  // namespace

FatVolume::FatVolume(std::unique_ptr<ImageReader> image)
    : image(std::move(image)), geometry(readGeometry(*this->image)) {}

std::uint8_t FatVolume::fatByte(std::uint64_t offset) {
  if (offset < fatWindowStart || offset >= fatWindowStart + fatWindowSize) {
    const std::uint64_t fatStart = std::uint64_t{geometry.FatSector(geometry.activeFat)} * geometry.bytesPerSector;
    const std::uint64_t fatBytes = std::uint64_t{geometry.fatSectors} * geometry.bytesPerSector;
    fatWindowStart = offset - offset % fatWindowBytes;
    fatWindowSize = std::min(fatWindowBytes, fatBytes - fatWindowStart);
    fatWindow.resize(fatWindowSize);
    try {
      image->read(fatStart + fatWindowStart, fatWindow.data(), fatWindowSize);
    } catch (...) {
      fatWindowSize = 0;
      throw;
    }
  }
  return fatWindow[offset - fatWindowStart];
}

std::uint32_t FatVolume::fatBytes(std::uint64_t offset, std::size_t count) {
  std::uint8_t bytes[4] = {};
  for (std::size_t i = 0; i < count; ++i) bytes[i] = fatByte(offset + i);
  return loadLe32(bytes);
}

std::uint32_t FatVolume::fatEntry(std::uint32_t cluster) {
  const std::uint64_t at = fatEntry::byteAt(geometry.type, cluster);
  switch (geometry.type) {
    case FatType::fat12: {
      const std::uint32_t pair = fatBytes(at, 2);
      return cluster % 2 == 0 ? pair & 0xFFF : pair >> 4;
    }
    case FatType::fat16:
      return fatBytes(at, 2);
    case FatType::fat32:
      return fatBytes(at, 4) & fatEntry::fat32Mask;
  }
  return 0;
}

bool FatVolume::isEndOfChain(std::uint32_t entry) const { return fatEntry::endsChain(geometry.type, entry); }

bool FatVolume::isBadCluster(std::uint32_t entry) const { return entry == fatEntry::badCluster(geometry.type); }

std::string FatVolume::diskCheckAdvice() {
  if (geometry.VolumeBytes() > image->Size()) {
    return cutShortText(geometry, image->Size()) +
           ": a copy cut short, or a partition smaller than its volume; copy the whole volume";
  }
  bool unclean = geometry.markedDirty;
  bool diskError = false;
  if (geometry.type != FatType::fat12) {
    const std::uint32_t flags = fatEntry(1);
    unclean = unclean || !(flags & fatEntry::cleanBit(geometry.type));
    diskError = !(flags & fatEntry::noErrorBit(geometry.type));
  }
  if (!unclean && !diskError) return {};
  const std::string marks = unclean && diskError ? "as not shut down cleanly and as having had a disk error"
                            : unclean            ? "as not shut down cleanly"
                                                 : "as having had a disk error";
  return "the volume is marked " + marks + ": check the disk first (fsck.fat, or ScanDisk on the DOS machine)";
}

void FatVolume::readSectors(std::uint32_t sector, std::uint32_t count, std::uint8_t* buffer) {
  image->read(std::uint64_t{sector} * geometry.bytesPerSector, buffer, std::size_t{count} * geometry.bytesPerSector);
}

void FatVolume::readClusters(std::uint32_t cluster, std::uint32_t count, std::uint8_t* buffer) {
  const std::uint64_t sector = geometry.firstDataSector + std::uint64_t{cluster - 2} * geometry.sectorsPerCluster;
  image->read(sector * geometry.bytesPerSector, buffer, std::size_t{count} * geometry.ClusterBytes());
}
