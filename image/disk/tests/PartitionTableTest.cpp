#include <gtest/gtest.h>

#include <cstring>

#include "image/disk/Crc32.h"
#include "image/disk/DriveLetters.h"
#include "image/disk/PartitionTable.h"
#include "image/disk/PartitionTypes.h"
#include "image/io/ImageError.h"
#include "image/io/LittleEndian.h"

namespace {

// A disk of 512-byte sectors in memory.
class MemoryDisk final : public ImageReader {
 public:
  explicit MemoryDisk(std::uint64_t sectors) : bytes(sectors * 512) {}
  const std::string& Name() const override { return name; }
  std::uint64_t Size() const override { return bytes.size(); }
  void read(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (offset + count > bytes.size()) throw ImageError(name, "past the end");
    std::memcpy(buffer, bytes.data() + offset, count);
  }

  std::uint8_t* sector(std::uint64_t number) { return bytes.data() + number * 512; }
  // An MBR or extended boot record entry, with the record's signature.
  void entry(std::uint64_t record, int index, std::uint8_t type, std::uint32_t first, std::uint32_t sectors,
             bool active = false) {
    std::uint8_t* at = sector(record) + 446 + index * 16;
    at[0] = active ? 0x80 : 0;
    at[4] = type;
    storeLe32(at + 8, first);
    storeLe32(at + 12, sectors);
    sector(record)[510] = 0x55;
    sector(record)[511] = 0xAA;
  }

 private:
  std::string name = "disk.img";
  std::vector<std::uint8_t> bytes;
};

struct Row {
  unsigned number;
  std::uint8_t type;
  std::uint64_t first;
  std::uint64_t sectors;
  std::string problem;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const PartitionTable& table) {
  std::vector<Row> rows;
  for (const Partition& p : table.partitions)
    rows.push_back({p.number, p.typeCode, p.firstSector, p.sectors, p.problem});
  return rows;
}

std::string lettersOf(const PartitionTable& table) {
  std::string text;
  for (char letter : driveLetters(table, [](const Partition&) { return true; })) text += letter ? letter : '-';
  return text;
}

// C: primary FAT16, an extended partition with D: (FAT16) and E: (FAT32) in its chain.
MemoryDisk dosLayout() {
  MemoryDisk disk(1000);
  disk.entry(0, 0, 0x06, 63, 200, true);
  disk.entry(0, 1, 0x0F, 300, 600);
  disk.entry(300, 0, 0x0E, 63, 100);   // logical 5 at 363
  disk.entry(300, 1, 0x05, 200, 300);  // next record at 500
  disk.entry(500, 0, 0x0C, 63, 200);   // logical 6 at 563
  return disk;
}

}  // namespace

TEST(PartitionTable, PrimariesAndTheChainOfLogicalDrivesByLinuxNumbers) {
  MemoryDisk disk = dosLayout();
  const PartitionTable table = readPartitionTable(disk);
  EXPECT_EQ(table.kind, PartitionTable::Kind::mbr);
  EXPECT_TRUE(table.damage.empty());
  EXPECT_EQ(rowsOf(table),
            (std::vector<Row>{
                {1, 0x06, 63, 200, ""}, {2, 0x0F, 300, 600, ""}, {5, 0x0E, 363, 100, ""}, {6, 0x0C, 563, 200, ""}}));
  EXPECT_EQ(lettersOf(table), "C-DE");
}

TEST(PartitionTable, DriveLettersAsDosGivesThem) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, std::uint8_t, bool>> primaries;  // slot, type, active
    bool withLogical;
    std::string letters;  // by number
  };
  const std::vector<Case> cases = {
      {"a Linux partition before the FAT ones", {{0, 0x83, false}, {1, 0x06, false}}, false, "-C"},
      {"two primary FAT partitions and a logical one",
       {{0, 0x06, false}, {1, 0x0B, false}, {2, 0x05, false}},
       true,
       "CE-D"},
      {"the active one first", {{0, 0x06, false}, {1, 0x0C, true}}, false, "DC"},
      {"hidden FAT has no letter", {{0, 0x16, false}, {1, 0x0E, false}}, false, "-C"},
      {"NTFS has none", {{0, 0x07, false}, {1, 0x01, false}}, false, "-C"},
  };
  for (const Case& c : cases) {
    MemoryDisk disk(1000);
    for (const auto& [slot, type, active] : c.primaries)
      disk.entry(0, slot, type, static_cast<std::uint32_t>(10 + slot * 200), 150, active);
    if (c.withLogical) disk.entry(410, 0, 0x06, 10, 100);
    const PartitionTable table = readPartitionTable(disk);
    EXPECT_TRUE(table.damage.empty()) << c.name;
    EXPECT_EQ(lettersOf(table), c.letters) << c.name;
  }
}

TEST(PartitionTable, DamageIsReportedAndNotFollowed) {
  {
    MemoryDisk disk = dosLayout();
    disk.entry(500, 1, 0x05, 0, 100);  // the second record leads back to the first
    const PartitionTable table = readPartitionTable(disk);
    EXPECT_EQ(table.damage, std::vector<std::string>{
                                "disk.img: the chain of logical drives loops back to sector 300; the drives after it "
                                "are not read"});
    EXPECT_EQ(table.partitions.size(), 4u);
  }
  {
    MemoryDisk disk(1000);
    disk.entry(0, 0, 0x06, 700, 2000);
    disk.entry(0, 1, 0x0C, 100, 100);
    disk.entry(0, 2, 0x0C, 150, 100);
    disk.entry(0, 3, 0x0C, 1200, 10);
    const PartitionTable table = readPartitionTable(disk);
    EXPECT_EQ(rowsOf(table),
              (std::vector<Row>{{1, 0x06, 700, 300, ""},
                                {2, 0x0C, 100, 100, "it overlaps partition 3"},
                                {3, 0x0C, 150, 100, "it overlaps partition 2"},
                                {4, 0x0C, 1200, 10, "it starts past the end of the disk (sector 1000)"}}));
    EXPECT_EQ(table.damage, std::vector<std::string>{"disk.img: partition 1 runs past the end of the disk (sector "
                                                     "1000): a copy cut short; only the 300 sectors there are of it "
                                                     "are read"});
  }
  {
    MemoryDisk disk(1000);
    disk.entry(0, 0, 0x05, 100, 300);
    disk.entry(100, 1, 0x05, 500, 10);  // outside the extended partition
    const PartitionTable table = readPartitionTable(disk);
    EXPECT_EQ(table.damage, std::vector<std::string>{
                                "disk.img: the chain of logical drives leads to sector 600, outside the extended "
                                "partition; the drives after it are not read"});
  }
}

TEST(PartitionTable, SectorZeroWithoutATable) {
  MemoryDisk bootCode(10);
  bootCode.entry(0, 0, 0, 0, 0);
  bootCode.sector(0)[0] = 0xEB;  // boot code, no entries: a volume's boot sector
  EXPECT_EQ(readPartitionTable(bootCode).kind, PartitionTable::Kind::none);
  MemoryDisk empty(10);
  empty.entry(0, 0, 0, 0, 0);
  const PartitionTable table = readPartitionTable(empty);
  EXPECT_EQ(table.kind, PartitionTable::Kind::mbr);
  EXPECT_TRUE(table.partitions.empty());
  MemoryDisk garbage(10);
  garbage.entry(0, 0, 0x06, 1, 5);
  garbage.sector(0)[446 + 16] = 0x12;  // a status no entry has
  EXPECT_EQ(readPartitionTable(garbage).kind, PartitionTable::Kind::none);
}

namespace {

void putGuid(std::uint8_t* at, const std::string& text) {
  unsigned v[11];
  std::sscanf(text.c_str(), "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
              &v[7], &v[8], &v[9], &v[10]);
  storeLe32(at, v[0]);
  storeLe16(at + 4, v[1]);
  storeLe16(at + 6, v[2]);
  for (int i = 3; i < 11; ++i) at[i + 5] = static_cast<std::uint8_t>(v[i]);
}

MemoryDisk gptDisk() {
  MemoryDisk disk(200);
  disk.entry(0, 0, 0xEE, 1, 199);
  std::uint8_t* entries = disk.sector(2);
  putGuid(entries, gptEfiSystem);
  storeLittleEndian(entries + 32, 40, 8);
  storeLittleEndian(entries + 40, 79, 8);
  putGuid(entries + 128 * 2, gptBasicData);  // entry 3
  storeLittleEndian(entries + 128 * 2 + 32, 80, 8);
  storeLittleEndian(entries + 128 * 2 + 40, 159, 8);
  std::uint8_t* header = disk.sector(1);
  std::memcpy(header, "EFI PART", 8);
  storeLe32(header + 12, 92);
  storeLittleEndian(header + 72, 2, 8);
  storeLe32(header + 80, 32);
  storeLe32(header + 84, 128);
  storeLe32(header + 88, crc32(entries, 32 * 128));
  storeLe32(header + 16, crc32(header, 92));
  return disk;
}

}  // namespace

TEST(PartitionTable, GptWithItsChecksums) {
  MemoryDisk disk = gptDisk();
  const PartitionTable table = readPartitionTable(disk);
  EXPECT_EQ(table.kind, PartitionTable::Kind::gpt);
  ASSERT_EQ(table.partitions.size(), 2u);
  EXPECT_EQ(table.partitions[0].number, 1u);
  EXPECT_EQ(partitionTypeText(table.partitions[0]), "EF00 EFI system");
  EXPECT_EQ(table.partitions[1].number, 3u);
  EXPECT_EQ(table.partitions[1].firstSector, 80u);
  EXPECT_EQ(table.partitions[1].sectors, 80u);
  // The EFI system partition gets no letter; a basic data one holding FAT does.
  EXPECT_EQ(lettersOf(table), "-C");

  MemoryDisk badEntries = gptDisk();
  badEntries.sector(2)[40] ^= 1;
  EXPECT_EQ(readPartitionTable(badEntries).damage,
            std::vector<std::string>{"disk.img: the checksum of the GPT's partition entries does not match them; its "
                                     "partitions are not read"});
  MemoryDisk badHeader = gptDisk();
  badHeader.sector(1)[72] ^= 1;
  const PartitionTable damaged = readPartitionTable(badHeader);
  EXPECT_TRUE(damaged.partitions.empty());
  EXPECT_EQ(damaged.damage, std::vector<std::string>{"disk.img: the GPT header's checksum does not match its bytes; "
                                                     "its partitions are not read"});
}
