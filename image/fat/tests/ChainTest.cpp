#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "image/fat/ClusterChain.h"
#include "image/fat/FatLayout.h"
#include "image/fat/FolderLoader.h"
#include "image/fat/tests/MemoryVolume.h"
#include "image/io/ImageError.h"

namespace {

// The runs a folder's chain is read in.
std::vector<std::pair<std::uint32_t, std::uint32_t>> runsOf(FatVolume& volume, std::uint32_t first, ChainUse use) {
  ChainReader chain(volume, first, "\\A", nullptr, use);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  for (ClusterRun run; chain.next(run);) runs.emplace_back(run.first, run.count);
  return runs;
}

TEST(ChainReader, ReadsNeighbouringClustersTogether) {
  MemoryVolume image;
  image.chain({4, 5, 6, 9, 10, 3});
  FatVolume volume = image.open();

  for (const ChainUse use : {ChainUse::scan, ChainUse::edit}) {
    EXPECT_EQ(runsOf(volume, 4, use), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{4, 3}, {9, 2}, {3, 1}}));
  }
}

// Damage of a chain, said alike whatever the chain is read for.
struct ChainDamage {
  const char* name;
  std::function<void(MemoryVolume&)> damage;  // of the chain 4, 5, 6
  std::string problem;
};

class DamagedChain : public testing::TestWithParam<ChainDamage> {};

TEST_P(DamagedChain, IsThrownNamingTheFolder) {
  for (const ChainUse use : {ChainUse::scan, ChainUse::edit}) {
    MemoryVolume image;
    image.chain({4, 5, 6});
    // Neither a scan nor an edit stops early: no entry of the folder is never used.
    for (const std::uint32_t cluster : {4, 5, 6}) std::ranges::fill(image.cluster(cluster), 'A');
    GetParam().damage(image);
    FatVolume volume = image.open();
    try {
      loadFolder(volume, {.fixedRoot = false, .firstCluster = 4}, "\\A", nullptr, use);
      ADD_FAILURE() << "no error";
    } catch (const ImageError& error) {
      EXPECT_EQ(std::string(error.what()), "memory.img: folder \\A: " + GetParam().problem);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, DamagedChain,
    testing::Values(ChainDamage{"Loops", [](MemoryVolume& image) { image.setFat(6, 5); },
                                "its cluster chain loops or is longer than a folder can be"},
                    ChainDamage{"LoopsToItsFirst", [](MemoryVolume& image) { image.setFat(6, 4); },
                                "its cluster chain loops or is longer than a folder can be"},
                    ChainDamage{"RunsIntoAFreeCluster", [](MemoryVolume& image) { image.setFat(5, 0); },
                                "its cluster chain runs into a free cluster"},
                    ChainDamage{"RunsIntoABadCluster", [](MemoryVolume& image) { image.setFat(5, 0xFF7); },
                                "its cluster chain runs into a cluster marked bad"},
                    ChainDamage{"PointsPastTheVolume", [](MemoryVolume& image) { image.setFat(6, 0xF00); },
                                "its cluster chain points past the end of the volume (cluster 3840)"}),
    [](const auto& info) { return info.param.name; });

// A chain that runs into a cluster another folder's chain holds: a scan
// steps round the folder, an edit refuses it.
TEST(ChainReader, AClusterAnotherFolderHoldsIsSteppedRoundByAScanAndRefusedByAnEdit) {
  MemoryVolume image;
  image.chain({4, 5, 6});
  image.chain({8, 5});
  std::ranges::fill(image.cluster(8), 'B');  // the scan goes on past it
  FatVolume volume = image.open();

  ClusterOwners scanned(volume.Geometry());
  loadFolder(volume, {.fixedRoot = false, .firstCluster = 4}, "\\A", &scanned, ChainUse::scan);
  const LoadedFolder shared =
      loadFolder(volume, {.fixedRoot = false, .firstCluster = 8}, "\\B", &scanned, ChainUse::scan);
  EXPECT_EQ(shared.sharedCluster, 5u);
  EXPECT_TRUE(shared.bytes.empty());

  ClusterOwners edited(volume.Geometry());
  loadFolder(volume, {.fixedRoot = false, .firstCluster = 4}, "\\A", &edited, ChainUse::edit);
  try {
    loadFolder(volume, {.fixedRoot = false, .firstCluster = 8}, "\\B", &edited, ChainUse::edit);
    ADD_FAILURE() << "no error";
  } catch (const ImageError& error) {
    EXPECT_EQ(std::string(error.what()), "memory.img: folder \\B shares cluster 5 with a folder met before it");
  }
}

// A scan stops at the folder's first never-used entry and meets no damage
// after it; an edit follows the whole chain, every cluster of which it may write.
TEST(ChainReader, AScanStopsAtTheFirstNeverUsedEntryAndAnEditReadsTheWholeChain) {
  MemoryVolume image;
  image.chain({4, 5});
  image.setFat(5, 0);  // the chain runs into a free cluster after its second
  image.cluster(4)[0] = 'A';
  image.cluster(4)[dirEntry::size] = dirEntry::neverUsed;
  FatVolume volume = image.open();

  const LoadedFolder scanned =
      loadFolder(volume, {.fixedRoot = false, .firstCluster = 4}, "\\A", nullptr, ChainUse::scan);
  EXPECT_EQ(scanned.bytes.size(), dirEntry::size);
  EXPECT_EQ(scanned.clusters, (std::vector<std::uint32_t>{4, 5}));
  EXPECT_THROW(loadFolder(volume, {.fixedRoot = false, .firstCluster = 4}, "\\A", nullptr, ChainUse::edit), ImageError);
}

TEST(ChainReader, TheFixedRootFolderIsReadWholeForAnEditAndToItsEndForAScan) {
  MemoryVolume image;
  placeEntries(image.rootFolder(), {shortEntry("README  TXT", attribute::archive)});
  FatVolume volume = image.open();

  const FolderLocation root = rootFolderOf(volume.Geometry());
  EXPECT_EQ(loadFolder(volume, root, "\\", nullptr, ChainUse::scan).bytes.size(), dirEntry::size);
  EXPECT_EQ(loadFolder(volume, root, "\\", nullptr, ChainUse::edit).bytes.size(), 512u);
}

}  // namespace
