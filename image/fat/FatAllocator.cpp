#include "image/fat/FatAllocator.h"

#include "image/fat/FatLayout.h"

namespace {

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

  // FAT12 neighbours share a byte: only the entry's own bits change.
  void setEntry(FatType type, std::uint32_t cluster, std::uint32_t value) {
    const std::uint64_t at = fatEntry::byteAt(type, cluster);
    switch (type) {
      case FatType::fat12:
        if (cluster % 2 == 0) {
          set(at, 0xFF, value);
          set(at + 1, 0x0F, value >> 8);
        } else {
          set(at, 0xF0, value << 4);
          set(at + 1, 0xFF, value >> 4);
        }
        return;
      case FatType::fat16:
        set(at, 0xFF, value);
        set(at + 1, 0xFF, value >> 8);
        return;
      case FatType::fat32:
        // The top four bits of a FAT32 entry are not the entry's: they stay.
        for (std::uint64_t i = 0; i < 4; ++i) set(at + i, i == 3 ? 0x0F : 0xFF, value >> (8 * i));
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
  if (loadField(sector.data(), infoSector::leadSignature) != infoSector::leadSignatureValue ||
      loadField(sector.data(), infoSector::structSignature) != infoSector::structSignatureValue ||
      loadField(sector.data(), infoSector::trailSignature) != infoSector::trailSignatureValue) {
    return;
  }
  countSector = candidate;
  const std::uint32_t hint = loadField(sector.data(), infoSector::nextFree);
  if (hint >= 2 && hint <= geometry.LastCluster()) nextToTry = hint;
}

std::vector<std::uint32_t> FatAllocator::extendChain(std::uint32_t last, std::size_t count) {
  const FatGeometry& geometry = volume.Geometry();
  std::vector<std::uint32_t> clusters;
  std::uint32_t cluster = nextToTry;
  for (std::uint32_t tried = 0; tried < geometry.clusterCount && clusters.size() < count; ++tried) {
    if (!changed.contains(cluster) && volume.fatEntry(cluster) == fatEntry::freeCluster) clusters.push_back(cluster);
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
  changed[previous] = fatEntry::endOfChain(geometry.type);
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
  if (countSector == 0) return;
  std::vector<std::uint8_t> sector(volume.Geometry().bytesPerSector);
  volume.readSectors(countSector, 1, sector.data());
  // A count the volume cannot have had (more clusters free than it has, fewer
  // than were just found free) becomes unknown rather than another wrong one.
  const std::uint32_t count = loadField(sector.data(), infoSector::freeCount);
  const bool possible = count <= volume.Geometry().clusterCount && count >= taken.size();
  storeField(sector.data(), infoSector::freeCount,
             possible ? count - static_cast<std::uint32_t>(taken.size()) : infoSector::unknownCount);
  storeField(sector.data(), infoSector::nextFree, taken.back());
  sink.write(countSector, sector);
}
