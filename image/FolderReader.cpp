#include "image/FolderReader.h"

#include "image/ImageError.h"
#include "image/OemCodePage.h"

namespace {

constexpr std::uint32_t entryBytes = 32;
// No FAT driver lets a folder hold more entries than this.
constexpr std::uint64_t maxFolderBytes = 65536 * entryBytes;

std::string trimmed(const std::uint8_t* bytes, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(bytes), size);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string storedShortName(const std::uint8_t* entry) {
  std::string name = trimmed(entry, 8);
  // A first byte E5 is stored as 05, because E5 marks a deleted entry.
  if (!name.empty() && name[0] == '\x05') name[0] = '\xE5';
  const std::string extension = trimmed(entry + 8, 3);
  if (!extension.empty()) name += "." + extension;
  return name;
}

}  // namespace

FolderReader::FolderReader(FatVolume& volume, FolderLocation location, std::string folderName)
    : volume(volume), location(location), folderName(std::move(folderName)) {}

void FolderReader::fail(const std::string& problem) const {
  throw ImageError(volume.ImageName(), "folder " + folderName + ": " + problem);
}

bool FolderReader::loadNextBlock() {
  const FatGeometry& geometry = volume.Geometry();
  if (location.fixedRoot) {
    const std::uint64_t rootBytes = std::uint64_t{geometry.rootFolderEntries} * entryBytes;
    if (std::uint64_t{blocksRead} * geometry.bytesPerSector >= rootBytes) return false;
    block.resize(geometry.bytesPerSector);
    volume.readSectors(geometry.rootFolderSector + blocksRead, 1, block.data());
    const std::uint64_t left = rootBytes - std::uint64_t{blocksRead} * geometry.bytesPerSector;
    if (left < block.size()) block.resize(static_cast<std::size_t>(left));
  } else {
    std::uint32_t next = location.firstCluster;
    if (blocksRead > 0) {
      const std::uint32_t entry = volume.fatEntry(cluster);
      if (volume.isEndOfChain(entry)) return false;
      next = entry;
    }
    if (next < 2 || next > geometry.LastCluster()) {
      fail(volume.isBadCluster(next) ? "its cluster chain runs into a cluster marked bad"
           : next < 2                ? "its cluster chain runs into a free cluster"
                                     : "its cluster chain points past the end of the volume (cluster " +
                                           std::to_string(next) + ")");
    }
    if (std::uint64_t{blocksRead} * geometry.ClusterBytes() >= maxFolderBytes) {
      fail("its cluster chain loops or is longer than a folder can be");
    }
    cluster = next;
    block.resize(geometry.ClusterBytes());
    volume.readCluster(cluster, block.data());
  }
  ++blocksRead;
  offset = 0;
  return true;
}

const std::uint8_t* FolderReader::nextRawEntry() {
  if (ended) return nullptr;
  if (offset + entryBytes > block.size() && !loadNextBlock()) {
    ended = true;
    return nullptr;
  }
  const std::uint8_t* entry = block.data() + offset;
  offset += entryBytes;
  if (entry[0] == 0x00) {  // nothing follows the first never-used entry
    ended = true;
    return nullptr;
  }
  return entry;
}

bool FolderReader::next(FolderEntry& entry) {
  while (const std::uint8_t* raw = nextRawEntry()) {
    if (raw[0] == 0xE5) {
      slots.reset();
      continue;
    }
    if (LongNameSlots::isSlot(raw)) {
      slots.add(raw);
      continue;
    }
    const std::optional<std::u16string> longName = slots.takeFor(raw);
    entry.shortName = storedShortName(raw);
    entry.data.dwFileAttributes = raw[11] & 0x3F;
    if (longName) {
      entry.data.cFileName = toOemCodePage(*longName);
      entry.data.cAlternateFileName = entry.shortName;
    } else {
      entry.data.cFileName = entry.shortName;
      entry.data.cAlternateFileName.clear();
    }
    entry.firstCluster = static_cast<std::uint32_t>(raw[26] | raw[27] << 8);
    if (volume.Geometry().type == FatType::fat32) {
      entry.firstCluster |= static_cast<std::uint32_t>(raw[20] | raw[21] << 8) << 16;
    }
    return true;
  }
  return false;
}
