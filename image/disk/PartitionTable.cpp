#include "image/disk/PartitionTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "image/disk/Crc32.h"
#include "image/disk/PartitionTypes.h"
#include "image/io/ImageError.h"
#include "image/io/LittleEndian.h"

namespace {

using Sector = std::array<std::uint8_t, tableSectorBytes>;

// The MBR's (and each extended boot record's) four entries.
constexpr std::size_t entriesAt = 446;
constexpr std::size_t entryBytes = 16;
constexpr std::size_t statusAt = 0;
constexpr std::size_t typeAt = 4;
constexpr std::size_t firstSectorAt = 8;
constexpr std::size_t sectorsAt = 12;
constexpr std::size_t signatureAt = 510;
constexpr std::uint8_t activeFlag = 0x80;
constexpr std::uint8_t protectiveType = 0xEE;

// A chain of logical drives longer than this is taken to loop.
constexpr unsigned maxLogicalDrives = 256;

// The GPT header (at sector 1) and its entries.
constexpr std::uint64_t gptSignature = 0x5452415020494645;  // "EFI PART"
constexpr std::size_t gptHeaderSizeAt = 12;
constexpr std::size_t gptHeaderCrcAt = 16;
constexpr std::size_t gptEntriesSectorAt = 72;
constexpr std::size_t gptEntryCountAt = 80;
constexpr std::size_t gptEntrySizeAt = 84;
constexpr std::size_t gptEntriesCrcAt = 88;
constexpr std::size_t gptHeaderMinBytes = 92;
constexpr std::size_t gptEntryTypeAt = 0;
constexpr std::size_t gptEntryFirstAt = 32;
constexpr std::size_t gptEntryLastAt = 40;
constexpr std::uint64_t gptEntriesMaxBytes = 1 << 20;

struct Entry {
  std::uint8_t status = 0;
  std::uint8_t type = 0;
  std::uint64_t first = 0;
  std::uint64_t sectors = 0;
};

Entry entryOf(const Sector& sector, std::size_t index) {
  const std::uint8_t* at = sector.data() + entriesAt + index * entryBytes;
  return {at[statusAt], at[typeAt], loadLe32(at + firstSectorAt), loadLe32(at + sectorsAt)};
}

bool hasSignature(const Sector& sector) { return sector[signatureAt] == 0x55 && sector[signatureAt + 1] == 0xAA; }

bool readSector(ImageReader& disk, std::uint64_t number, Sector& sector) {
  if (number >= disk.Size() / tableSectorBytes) return false;
  disk.read(number * tableSectorBytes, sector.data(), sector.size());
  return true;
}

std::string guidText(const std::uint8_t* bytes) {
  char text[37];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", loadLe32(bytes),
                loadLe16(bytes + 4), loadLe16(bytes + 6), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12],
                bytes[13], bytes[14], bytes[15]);
  return text;
}

class TableReader {
 public:
  explicit TableReader(ImageReader& disk) : disk(disk), diskSectors(disk.Size() / tableSectorBytes) {}

  PartitionTable read() {
    Sector mbr{};
    if (!readSector(disk, 0, mbr) || !hasSignature(mbr)) return table;
    std::array<Entry, 4> entries{};
    bool anyUsed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      entries[i] = entryOf(mbr, i);
      if (entries[i].status != 0 && entries[i].status != activeFlag) return table;
      anyUsed = anyUsed || entries[i].type != 0;
    }
    // A boot sector's code runs on where the entries would be; an empty table's sector starts with none.
    if (!anyUsed && (mbr[0] == 0xEB || mbr[0] == 0xE9)) return table;
    table.kind = PartitionTable::Kind::mbr;
    if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.type == protectiveType; })) {
      table.kind = PartitionTable::Kind::gpt;
      readGpt();
      return finish();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].type == 0 || entries[i].sectors == 0) continue;
      table.partitions.push_back(partitionOf(entries[i], static_cast<unsigned>(i + 1), 0));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (isExtendedType(entries[i].type) && entries[i].sectors != 0) readLogicalDrives(entries[i]);
    }
    return finish();
  }

 private:
  Partition partitionOf(const Entry& entry, unsigned number, std::uint64_t base) const {
    Partition partition{.number = number,
                        .typeCode = entry.type,
                        .active = entry.status == activeFlag,
                        .logical = number > 4,
                        .firstSector = base + entry.first,
                        .sectors = entry.sectors};
    return partition;
  }

  // Each extended boot record holds a logical drive (from that record on)
  // and the next record (from the extended partition's start on).
  void readLogicalDrives(const Entry& extended) {
    const std::uint64_t start = extended.first;
    const std::uint64_t end = start + extended.sectors;
    std::set<std::uint64_t> visited;
    unsigned number = 5 + static_cast<unsigned>(std::count_if(table.partitions.begin(), table.partitions.end(),
                                                              [](const Partition& p) { return p.logical; }));
    for (std::uint64_t record = start;;) {
      if (!visited.insert(record).second || visited.size() > maxLogicalDrives) {
        damage("the chain of logical drives loops back to sector " + std::to_string(record) +
               "; the drives after it are not read");
        return;
      }
      Sector sector{};
      if (record >= end || !readSector(disk, record, sector)) {
        damage("the chain of logical drives leads to sector " + std::to_string(record) + ", outside " +
               (record >= end ? "the extended partition" : "the disk") + "; the drives after it are not read");
        return;
      }
      if (!hasSignature(sector)) {
        damage("the extended boot record at sector " + std::to_string(record) +
               " lacks its signature 55 AA; the drives from it on are not read");
        return;
      }
      const Entry drive = entryOf(sector, 0);
      if (drive.type != 0 && drive.sectors != 0) {
        table.partitions.push_back(partitionOf(drive, number++, record));
        if (table.partitions.back().firstSector + drive.sectors > end) {
          table.partitions.back().problem = "it runs past the end of its extended partition";
        }
      }
      const Entry next = entryOf(sector, 1);
      if (!isExtendedType(next.type) || next.sectors == 0) return;
      record = start + next.first;
    }
  }

  void readGpt() {
    Sector header{};
    if (!readSector(disk, 1, header) || loadLittleEndian(header.data(), 8) != gptSignature) {
      damage("the protective MBR of a GPT disk, but no GPT header at sector 1");
      return;
    }
    const std::uint32_t headerBytes = loadLe32(header.data() + gptHeaderSizeAt);
    if (headerBytes < gptHeaderMinBytes || headerBytes > header.size()) {
      damage("the GPT header gives its size as " + std::to_string(headerBytes) + " bytes");
      return;
    }
    const std::uint32_t headerCrc = loadLe32(header.data() + gptHeaderCrcAt);
    Sector zeroed = header;
    storeLe32(zeroed.data() + gptHeaderCrcAt, 0);
    if (crc32(zeroed.data(), headerBytes) != headerCrc) {
      damage("the GPT header's checksum does not match its bytes; its partitions are not read");
      return;
    }
    const std::uint64_t entriesSector = loadLittleEndian(header.data() + gptEntriesSectorAt, 8);
    const std::uint32_t count = loadLe32(header.data() + gptEntryCountAt);
    const std::uint32_t entrySize = loadLe32(header.data() + gptEntrySizeAt);
    const std::uint64_t bytes = std::uint64_t{count} * entrySize;
    if (entrySize < 128 || entrySize % 8 != 0 || bytes > gptEntriesMaxBytes || entriesSector >= diskSectors ||
        bytes > (diskSectors - entriesSector) * tableSectorBytes) {
      damage("the GPT header describes an entry array the disk cannot hold");
      return;
    }
    std::vector<std::uint8_t> array(bytes);
    disk.read(entriesSector * tableSectorBytes, array.data(), array.size());
    if (crc32(array.data(), array.size()) != loadLe32(header.data() + gptEntriesCrcAt)) {
      damage("the checksum of the GPT's partition entries does not match them; its partitions are not read");
      return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = array.data() + std::uint64_t{i} * entrySize;
      const std::string type = guidText(entry + gptEntryTypeAt);
      if (type == "00000000-0000-0000-0000-000000000000") continue;
      const std::uint64_t first = loadLittleEndian(entry + gptEntryFirstAt, 8);
      const std::uint64_t last = loadLittleEndian(entry + gptEntryLastAt, 8);
      Partition partition{.number = i + 1, .gpt = true, .gptType = type, .firstSector = first};
      partition.sectors = last >= first ? last - first + 1 : 0;
      if (last < first) partition.problem = "it ends before it starts";
      table.partitions.push_back(partition);
    }
  }

  PartitionTable finish() {
    for (Partition& partition : table.partitions) {
      if (!partition.problem.empty()) continue;
      if (partition.firstSector >= diskSectors) {
        partition.problem = "it starts past the end of the disk (sector " + std::to_string(diskSectors) + ")";
      } else if (partition.sectors > diskSectors - partition.firstSector) {
        // A copy cut short: what there is of the partition is read as a volume cut short, and never changed.
        partition.sectors = diskSectors - partition.firstSector;
        damage("partition " + std::to_string(partition.number) + " runs past the end of the disk (sector " +
               std::to_string(diskSectors) + "): a copy cut short; only the " + std::to_string(partition.sectors) +
               " sectors there are of it are read");
      }
    }
    // An extended partition holds its logical drives: only the others may not share a sector.
    for (Partition& one : table.partitions) {
      for (const Partition& other : table.partitions) {
        if (&one == &other || !one.problem.empty() || (!one.gpt && isExtendedType(one.typeCode)) ||
            (!other.gpt && isExtendedType(other.typeCode)))
          continue;
        if (one.firstSector < other.firstSector + other.sectors && other.firstSector < one.firstSector + one.sectors)
          one.problem = "it overlaps partition " + std::to_string(other.number);
      }
    }
    std::sort(table.partitions.begin(), table.partitions.end(),
              [](const Partition& a, const Partition& b) { return a.number < b.number; });
    return table;
  }

  void damage(const std::string& problem) { table.damage.push_back(disk.Name() + ": " + problem); }

  ImageReader& disk;
  std::uint64_t diskSectors;
  PartitionTable table;
};

}  // namespace

PartitionTable readPartitionTable(ImageReader& disk) { return TableReader(disk).read(); }
