#include <gtest/gtest.h>

#include "image/fat/FatAllocator.h"
#include "image/fat/FatLayout.h"
#include "image/fat/tests/MemoryVolume.h"

namespace {

// The FAT12 entry of cluster in a FAT sector's bytes.
std::uint32_t fat12Entry(const std::vector<std::uint8_t>& sector, std::uint32_t cluster) {
  const std::uint32_t pair = loadLe16(sector.data() + fatEntry::byteAt(FatType::fat12, cluster));
  return cluster % 2 == 0 ? pair & 0xFFF : pair >> 4;
}

// Clusters 2 to 5 and 7 hold a chain; a folder ending at 5 grows by the free
// clusters after it, 6 and 8, which share FAT bytes with their neighbours.
TEST(FatAllocator, TakesTheFreeClustersInTurnAndWritesEveryFatCopyLeavingTheNeighbours) {
  MemoryVolume image;
  image.chain({2, 3, 4, 5});
  image.chain({7});
  FatVolume volume = image.open();
  FatAllocator fat(volume);

  EXPECT_EQ(fat.extendChain(5, 2), (std::vector<std::uint32_t>{6, 8}));
  EXPECT_EQ(fat.ClustersTaken(), 2u);
  RecordedSectors sectors;
  fat.writeChanges(sectors);

  const FatGeometry& geometry = volume.Geometry();
  ASSERT_EQ(sectors.Count(), 2u);  // the one FAT sector of each copy
  for (std::uint32_t copy = 0; copy < geometry.fatCount; ++copy) {
    const std::vector<std::uint8_t> written = sectors.of(geometry.FatSector(copy));
    ASSERT_EQ(written.size(), geometry.bytesPerSector) << copy;
    EXPECT_EQ(fat12Entry(written, 4), 5u);
    EXPECT_EQ(fat12Entry(written, 5), 6u);
    EXPECT_EQ(fat12Entry(written, 6), 8u);
    EXPECT_EQ(fat12Entry(written, 7), fatEntry::endOfChain(FatType::fat12));
    EXPECT_EQ(fat12Entry(written, 8), fatEntry::endOfChain(FatType::fat12));
    EXPECT_EQ(fat12Entry(written, 9), fatEntry::freeCluster);
  }
}

TEST(FatAllocator, TakesNothingWhenFewerClustersAreFreeThanAsked) {
  MemoryVolume image(8);
  image.chain({2, 3, 4, 5, 6, 7});
  FatVolume volume = image.open();
  FatAllocator fat(volume);

  EXPECT_EQ(fat.extendChain(7, 3), std::vector<std::uint32_t>{});
  EXPECT_EQ(fat.ClustersTaken(), 0u);
  RecordedSectors sectors;
  fat.writeChanges(sectors);
  EXPECT_EQ(sectors.Count(), 0u);
}

}  // namespace
