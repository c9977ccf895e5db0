#include "image/fat/tests/MemoryVolume.h"

#include <algorithm>
#include <cstring>

#include "image/fat/FatLayout.h"
#include "image/io/ImageError.h"

namespace {

constexpr std::uint32_t sectorBytes = 512;
constexpr std::uint32_t rootEntries = 16;

// Bytes in memory as an image.
class MemoryImage final : public ImageReader {
 public:
  explicit MemoryImage(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}
  const std::string& Name() const override { return name; }
  std::uint64_t Size() const override { return bytes.size(); }
  void read(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (offset > bytes.size() || count > bytes.size() - offset) throw ImageError(name, "read past the end");
    std::memcpy(buffer, bytes.data() + offset, count);
  }

 private:
  std::string name = "memory.img";
  std::vector<std::uint8_t> bytes;
};

}  // namespace

MemoryVolume::MemoryVolume(std::uint32_t clusters)
    : fatSectors(((clusters + 2) * 3 / 2 + sectorBytes - 1) / sectorBytes) {
  const std::uint32_t totalSectors = 1 + 2 * fatSectors + 1 + clusters;
  bytes.resize(std::size_t{totalSectors} * sectorBytes);
  std::uint8_t* boot = bytes.data();
  boot[0] = 0xEB;
  boot[1] = 0x3C;
  boot[2] = 0x90;
  storeField(boot, bootSector::bytesPerSector, sectorBytes);
  storeField(boot, bootSector::sectorsPerCluster, 1);
  storeField(boot, bootSector::reservedSectors, 1);
  storeField(boot, bootSector::fatCount, 2);
  storeField(boot, bootSector::rootFolderEntries, rootEntries);
  storeField(boot, bootSector::totalSectors16, totalSectors);
  storeField(boot, bootSector::fatSectors16, fatSectors);
  boot[bootSector::signatureAt] = 0x55;
  boot[bootSector::signatureAt + 1] = 0xAA;
  setFat(0, 0xFF8);
  setFat(1, 0xFFF);
}

void MemoryVolume::setFat(std::uint32_t cluster, std::uint32_t value) {
  for (std::uint32_t copy = 0; copy < 2; ++copy) {
    std::uint8_t* fat = bytes.data() + (1 + std::size_t{copy} * fatSectors) * sectorBytes;
    const std::uint64_t at = fatEntry::byteAt(FatType::fat12, cluster);
    const std::uint32_t pair = loadLe16(fat + at);
    storeLe16(fat + at, cluster % 2 == 0 ? (pair & 0xF000) | value : (pair & 0x000F) | value << 4);
  }
}

void MemoryVolume::chain(const std::vector<std::uint32_t>& clusters) {
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    setFat(clusters[i], i + 1 < clusters.size() ? clusters[i + 1] : fatEntry::endOfChain(FatType::fat12));
  }
}

std::uint32_t MemoryVolume::firstDataSector() const { return 1 + 2 * fatSectors + 1; }

std::span<std::uint8_t> MemoryVolume::cluster(std::uint32_t cluster) {
  return std::span(bytes).subspan((firstDataSector() + cluster - 2) * std::size_t{sectorBytes}, sectorBytes);
}

std::span<std::uint8_t> MemoryVolume::rootFolder() {
  return std::span(bytes).subspan((1 + 2 * std::size_t{fatSectors}) * sectorBytes, sectorBytes);
}

FatVolume MemoryVolume::open() const { return FatVolume(std::make_unique<MemoryImage>(bytes)); }

DirectoryEntry shortEntry(const std::string& name11, std::uint8_t attributes, std::uint32_t firstCluster) {
  DirectoryEntry entry{};
  std::copy(name11.begin(), name11.end(), entry.begin());
  entry[dirEntry::attributesAt] = attributes;
  setFirstCluster(entry.data(), FatType::fat12, firstCluster);
  return entry;
}

std::vector<DirectoryEntry> namedEntry(std::u16string_view name, const std::string& name11, std::uint8_t attributes,
                                       std::uint32_t firstCluster) {
  const DirectoryEntry entry = shortEntry(name11, attributes, firstCluster);
  std::vector<DirectoryEntry> entries = longNameSlots(name, shortNameChecksum(entry.data()));
  entries.push_back(entry);
  return entries;
}

void placeEntries(std::span<std::uint8_t> folder, const std::vector<DirectoryEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::copy(entries[i].begin(), entries[i].end(), folder.begin() + static_cast<std::ptrdiff_t>(i * dirEntry::size));
  }
}

void RecordedSectors::write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += sectorBytes) {
    sectors.emplace_back(firstSector + at / sectorBytes,
                         std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + sectorBytes)));
  }
}

std::vector<std::uint8_t> RecordedSectors::of(std::uint64_t sector) const {
  const auto found =
      std::find_if(sectors.begin(), sectors.end(), [&](const auto& each) { return each.first == sector; });
  return found == sectors.end() ? std::vector<std::uint8_t>{} : found->second;
}
