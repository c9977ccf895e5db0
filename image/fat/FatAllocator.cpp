#include "image/fat/FatAllocator.h"

#include "image/io/LittleEndian.h"

namespace {

// The FAT32 information sector: three signatures, the count of free
// clusters and the cluster where a search for a free one may start.
constexpr std::size_t leadSignatureAt = 0;
constexpr std::size_t structSignatureAt = 484;
constexpr std::size_t freeCountAt = 488;
constexpr std::size_t nextFreeAt = 492;
constexpr std::size_t trailSignatureAt = 508;
constexpr std::uint32_t leadSignature = 0x41615252;
constexpr std::uint32_t structSignature = 0x61417272;
constexpr std::uint32_t trailSignature = 0xAA550000;
constexpr std::uint32_t unknownCount = 0xFFFFFFFF;

std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) { return loadLe32(bytes.data() + at); }

void putLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  storeLe32(bytes.data() + at, value);
}

// The bits of one FAT byte that change, and what they become.
struct ByteEdit {
  std::uint8_t mask = 0;
  std::uint8_t value = 0;
};

class FatEdits {
 public:
  void set(std::uint64_t at, std::uint8_t mask, std::uint32_t value) {
    ByteEdit& edit = edits[at];
    edit.mask |= mask;
    edit.value = static_cast<std::uint8_t>((edit.value & ~mask) | (value & mask));
  }

  // Entries of FAT12 take a byte and a half, so neighbours share a byte.
  void setEntry(FatType type, std::uint32_t cluster, std::uint32_t value) {
    switch (type) {
      case FatType::fat12: {
        const std::uint64_t at = std::uint64_t{cluster} + cluster / 2;
        if (cluster % 2 == 0) {
          set(at, 0xFF, value);
          set(at + 1, 0x0F, value >> 8);
        } else {
          set(at, 0xF0, value << 4);
          set(at + 1, 0xFF, value >> 4);
        }
        return;
      }
      case FatType::fat16:
        set(std::uint64_t{cluster} * 2, 0xFF, value);
        set(std::uint64_t{cluster} * 2 + 1, 0xFF, value >> 8);
        return;
      case FatType::fat32:
        // The top four bits of a FAT32 entry are not the entry's: they stay.
        for (std::uint64_t i = 0; i < 4; ++i) {
          set(std::uint64_t{cluster} * 4 + i, i == 3 ? 0x0F : 0xFF, value >> (8 * i));
        }
        return;
    }
  }

  const std::map<std::uint64_t, ByteEdit>& Edits() const { return edits; }

 private:
  std::map<std::uint64_t, ByteEdit> edits;  // by byte of the FAT
};

}  // namespace

FatAllocator::FatAllocator(FatVolume& volume) : volume(volume) {
  const FatGeometry& geometry = volume.Geometry();
  const std::uint32_t candidate = geometry.infoSector;
  if (geometry.type != FatType::fat32 || candidate == 0 || candidate >= geometry.firstFatSector) return;
  std::vector<std::uint8_t> sector(geometry.bytesPerSector);
  volume.readSectors(candidate, 1, sector.data());
  // A sector without all three signatures is not an information sector: it is left alone.
  if (le32(sector, leadSignatureAt) != leadSignature || le32(sector, structSignatureAt) != structSignature ||
      le32(sector, trailSignatureAt) != trailSignature) {
    return;
  }
  infoSector = candidate;
  const std::uint32_t hint = le32(sector, nextFreeAt);
  if (hint >= 2 && hint <= geometry.LastCluster()) nextToTry = hint;
}

std::uint32_t FatAllocator::endOfChain() const {
  switch (volume.Geometry().type) {
    case FatType::fat12:
      return 0xFFF;
    case FatType::fat16:
      return 0xFFFF;
    case FatType::fat32:
      return 0x0FFFFFFF;
  }
  return 0;
}

std::vector<std::uint32_t> FatAllocator::extendChain(std::uint32_t last, std::size_t count) {
  const FatGeometry& geometry = volume.Geometry();
  std::vector<std::uint32_t> clusters;
  std::uint32_t cluster = nextToTry;
  for (std::uint32_t tried = 0; tried < geometry.clusterCount && clusters.size() < count; ++tried) {
    if (!changed.contains(cluster) && volume.fatEntry(cluster) == 0) clusters.push_back(cluster);
    cluster = cluster >= geometry.LastCluster() ? 2 : cluster + 1;
  }
  if (clusters.size() < count) return {};
  std::vector<std::uint8_t> probe(geometry.ClusterBytes());
  for (const std::uint32_t each : clusters) volume.readClusters(each, 1, probe.data());

  std::uint32_t previous = last;
  for (const std::uint32_t each : clusters) {
    changed[previous] = each;
    previous = each;
  }
  changed[previous] = endOfChain();
  taken.insert(taken.end(), clusters.begin(), clusters.end());
  nextToTry = cluster;
  return clusters;
}

void FatAllocator::writeChanges(SectorSink& sink) {
  if (changed.empty()) return;
  writeFatCopies(sink);
  writeFreeCount(sink);
}

void FatAllocator::writeFatCopies(SectorSink& sink) {
  const FatGeometry& geometry = volume.Geometry();
  FatEdits edits;
  for (const auto& [cluster, value] : changed) edits.setEntry(geometry.type, cluster, value);
  const std::uint32_t bytesPerSector = geometry.bytesPerSector;
  std::vector<std::uint8_t> sector(bytesPerSector);
  // With mirroring off only the FAT in use is written, as Windows writes it.
  const std::uint32_t firstCopy = geometry.mirrored ? 0 : geometry.activeFat;
  const std::uint32_t endCopy = geometry.mirrored ? geometry.fatCount : geometry.activeFat + 1;
  for (std::uint32_t copy = firstCopy; copy < endCopy; ++copy) {
    auto edit = edits.Edits().begin();
    while (edit != edits.Edits().end()) {
      const std::uint64_t sectorInFat = edit->first / bytesPerSector;
      const auto number = static_cast<std::uint32_t>(geometry.FatSector(copy) + sectorInFat);
      volume.readSectors(number, 1, sector.data());
      for (; edit != edits.Edits().end() && edit->first / bytesPerSector == sectorInFat; ++edit) {
        std::uint8_t& byte = sector[edit->first % bytesPerSector];
        byte = static_cast<std::uint8_t>((byte & ~edit->second.mask) | edit->second.value);
      }
      sink.write(number, sector);
    }
  }
}

void FatAllocator::writeFreeCount(SectorSink& sink) {
  if (infoSector == 0) return;
  std::vector<std::uint8_t> sector(volume.Geometry().bytesPerSector);
  volume.readSectors(infoSector, 1, sector.data());
  // A count the volume cannot have had (more clusters free than it has, fewer
  // than were just found free) becomes unknown rather than another wrong one.
  const std::uint32_t count = le32(sector, freeCountAt);
  const bool possible = count <= volume.Geometry().clusterCount && count >= taken.size();
  putLe32(sector, freeCountAt, possible ? count - static_cast<std::uint32_t>(taken.size()) : unknownCount);
  putLe32(sector, nextFreeAt, taken.back());
  sink.write(infoSector, sector);
}
