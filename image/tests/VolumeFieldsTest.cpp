#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

// What the fields of a volume say about its FATs, its free clusters, its
// size and its state, taken as the volume means them.

namespace {

using Bytes = std::string;

constexpr std::size_t extFlagsAt = 40;
constexpr std::size_t freeCountAt = 488;  // in the FAT32 information sector
constexpr std::size_t nextFreeAt = 492;

std::size_t fatStart(const FatGeometry& geometry, std::uint32_t copy) {
  return std::size_t{geometry.FatSector(copy)} * geometry.bytesPerSector;
}
std::size_t fatBytes(const FatGeometry& geometry) { return std::size_t{geometry.fatSectors} * geometry.bytesPerSector; }
std::size_t infoStart(const FatGeometry& geometry) {
  return std::size_t{geometry.infoSector} * geometry.bytesPerSector;
}

// A FAT32 volume whose folder \Work fills its one cluster of 512 bytes with
// 8.3 names: giving F01.TXT a long name grows it by a cluster.
class FullFat32Folder : public testing::Test {
 protected:
  FullFat32Folder() {
    image.makeFolder("/Work");
    std::vector<std::string> names;
    for (int i = 1; i <= 14; ++i) names.push_back((i < 10 ? "F0" : "F") + std::to_string(i) + ".TXT");
    image.addFiles("/Work", names);
    writeBatch(batch,
               {"echo Entering folder C:\\Work\\", "ren \"F01.TXT\" \"First long name.txt\"",
                "echo Leaving folder C:\\Work\\"},
               "1");
  }

  ToolRun restore() { return tarvexImage({"restore", batch.string(), image.Path().string(), "C:\\Work"}); }

  ScratchFolder scratch;
  FatImage image{scratch.Path() / "full.img", 32};
  std::filesystem::path batch = scratch.Path() / "GROW.BAT";
};

std::string dataFileContents() {
  std::string contents;
  for (int line = 1; contents.size() < 20000; ++line) contents += "Line " + std::to_string(line) + " of DATA.BIN\r\n";
  return contents;
}

// FAT 1 in use, mirroring off; FAT 0 as it was before DATA.BIN was copied
// in, so that it shows DATA.BIN's clusters as free.
TEST_F(FullFat32Folder, WithMirroringOffRestoreTakesClustersFreeInTheFatInUseAndWritesThatFatAlone) {
  const Bytes stale = imageBytes(image.Path());
  const std::string contents = dataFileContents();
  image.addFile("/", "DATA.BIN", contents);
  Bytes bytes = imageBytes(image.Path());
  const FatGeometry geometry = geometryOf(bytes);
  const std::size_t fat0 = fatStart(geometry, 0);
  const std::size_t fat1 = fatStart(geometry, 1);
  bytes.replace(fat0, fatBytes(geometry), stale, fat0, fatBytes(geometry));
  setField(bytes, extFlagsAt, 2, 0x81);
  setField(bytes, infoStart(geometry) + nextFreeAt, 4, 0xFFFFFFFF);  // no hint: the search starts at cluster 2
  const std::size_t dataEntry = bytes.find("DATA    BIN");
  const std::uint32_t dataCluster = fieldAt(bytes, dataEntry + 26, 2) | fieldAt(bytes, dataEntry + 20, 2) << 16;
  ASSERT_EQ(fieldAt(bytes, fat0 + dataCluster * 4, 4), 0u) << "FAT 0 is to show DATA.BIN's first cluster as free";
  makeImage(image.Path(), bytes);

  const ToolRun run = restore();

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Restored 1 long filename(s) in C:\\Work\\: 4 sectors written, 1 entries moved within their "
            "folders, folders grown by 1 cluster(s).\n");
  const Bytes after = imageBytes(image.Path());
  EXPECT_TRUE(after.compare(fat0, fatBytes(geometry), bytes, fat0, fatBytes(geometry)) == 0) << "FAT 0 was written";
  EXPECT_FALSE(after.compare(fat1, fatBytes(geometry), bytes, fat1, fatBytes(geometry)) == 0)
      << "FAT 1 was not written";
  EXPECT_TRUE(toolOutput({"mtype", "-i", image.Path().string(), "::/DATA.BIN"}) == contents)
      << "mtools reads DATA.BIN otherwise";
  EXPECT_TRUE(toolOutput({"7z", "x", "-so", image.Path().string(), "DATA.BIN"}) == contents)
      << "7-Zip reads DATA.BIN otherwise";
  EXPECT_NE(treeSeenBy7z(image.Path(), "/Work").find("First long name.txt | folder - | size 0 | A\n"),
            std::string::npos);
  EXPECT_EQ(mtoolsListing(image.Path(), "/Work").back(),
            (std::pair<std::string, std::string>{"F01.TXT", "First long name.txt"}));
}

// The FAT32 information sector is written only when its three signatures
// hold, and its count of free clusters only goes down when it can be right.
struct InfoSectorCase {
  const char* name;
  std::function<void(Bytes& bytes, std::size_t sector, const FatGeometry& geometry)> change;
  std::function<std::uint32_t(std::uint32_t countBefore)> countAfter;  // null: the sector is left as it was
};

class InfoSector : public FullFat32Folder, public testing::WithParamInterface<InfoSectorCase> {};

TEST_P(InfoSector, IsUsedOnlyWhenItHoldsAndItsCountBecomesUnknownRatherThanWrong) {
  Bytes bytes = imageBytes(image.Path());
  const FatGeometry geometry = geometryOf(bytes);
  const std::size_t sector = infoStart(geometry);
  GetParam().change(bytes, sector, geometry);
  makeImage(image.Path(), bytes);
  const std::uint32_t countBefore = fieldAt(bytes, sector + freeCountAt, 4);

  const ToolRun run = restore();

  ASSERT_EQ(run.status, 0) << run.err;
  const Bytes after = imageBytes(image.Path());
  if (!GetParam().countAfter) {
    EXPECT_TRUE(after.compare(sector, geometry.bytesPerSector, bytes, sector, geometry.bytesPerSector) == 0);
    return;
  }
  EXPECT_EQ(fieldAt(after, sector + freeCountAt, 4), GetParam().countAfter(countBefore));
  EXPECT_EQ(fsckProblems(image.Path()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, InfoSector,
    testing::Values(
        InfoSectorCase{"Intact", [](Bytes&, std::size_t, const FatGeometry&) {},
                       [](std::uint32_t before) { return before - 1; }},
        InfoSectorCase{
            "Unknown",
            [](Bytes& b, std::size_t at, const FatGeometry&) { setField(b, at + freeCountAt, 4, 0xFFFFFFFF); },
            [](std::uint32_t) { return 0xFFFFFFFFu; }},
        InfoSectorCase{"MoreFreeThanTheVolumeHas",
                       [](Bytes& b, std::size_t at, const FatGeometry& g) {
                         setField(b, at + freeCountAt, 4, g.clusterCount + 1);
                       },
                       [](std::uint32_t) { return 0xFFFFFFFFu; }},
        InfoSectorCase{"FewerFreeThanWereFound",
                       [](Bytes& b, std::size_t at, const FatGeometry&) { setField(b, at + freeCountAt, 4, 0); },
                       [](std::uint32_t) { return 0xFFFFFFFFu; }},
        InfoSectorCase{"NoLeadSignature", [](Bytes& b, std::size_t at, const FatGeometry&) { b[at] = 'X'; }, nullptr},
        InfoSectorCase{"NoStructSignature", [](Bytes& b, std::size_t at, const FatGeometry&) { b[at + 484] = 'X'; },
                       nullptr},
        InfoSectorCase{"NoTrailSignature", [](Bytes& b, std::size_t at, const FatGeometry&) { b[at + 510] = 0; },
                       nullptr}),
    [](const auto& info) { return info.param.name; });

// A FAT32 volume of a kind this program does not know is refused with the reason.
struct RefusedCase {
  const char* name;
  std::function<void(Bytes& bytes)> change;
  std::string problem;
  int status = 2;  // a volume this program does not take; 1 for one it cannot read whole
};

// The worked example's tree in a FAT32 image at image, changed: the image's bytes.
Bytes changedWorkTree(const std::filesystem::path& image, const std::function<void(Bytes& bytes)>& change) {
  {
    FatImage intact(image, 32);
    buildWorkTree(intact);
  }
  Bytes bytes = imageBytes(image);
  change(bytes);
  makeImage(image, bytes);
  return bytes;
}

class RefusedVolume : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedVolume, WithItsReason) {
  ScratchFolder scratch;
  const std::filesystem::path image = scratch.Path() / "changed.img";
  const Bytes bytes = changedWorkTree(image, GetParam().change);
  const std::filesystem::path batch = scratch.Path() / "LFNRENEW.BAT";
  std::ofstream(batch, std::ios::binary) << workedExampleBatch();

  for (const std::string command : {"scan", "strip", "restore"}) {
    const ToolRun run = command == "scan"
                            ? tarvexImage({"scan", image.string(), "C:\\Work", "-o", batch.string() + "2"})
                            : tarvexImage({command, batch.string(), image.string(), "C:\\Work"});

    EXPECT_EQ(run.status, GetParam().status) << command;
    EXPECT_EQ(run.err, "tarvex-image: " + image.string() + ": " + GetParam().problem + "\n") << command;
  }
  EXPECT_TRUE(imageBytes(image) == bytes);
}

// Total sectors and FAT sectors that give count clusters of one sector.
void claimClusters(Bytes& bytes, std::uint32_t clusters, std::uint32_t fatSectors) {
  const std::uint32_t reserved = fieldAt(bytes, 14, 2);
  bytes[13] = 1;
  setField(bytes, 36, 4, fatSectors);
  setField(bytes, 32, 4, reserved + 2 * fatSectors + clusters);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedVolume,
    testing::Values(
        RefusedCase{
            "Version1", [](Bytes& b) { setField(b, 42, 2, 0x0100); },
            "a FAT32 volume this program does not take: its FAT32 version is 1.0, and only version 0.0 is known"},
        RefusedCase{"MoreClustersThanFat32Numbers", [](Bytes& b) { claimClusters(b, 0x0FFFFFF6, 0x200000); },
                    "a FAT32 volume this program does not take: its boot sector gives 268435446 clusters, more than "
                    "FAT32 can number (268435445)"},
        RefusedCase{"AnActiveFatThatIsNotThere", [](Bytes& b) { setField(b, extFlagsAt, 2, 0x82); },
                    "not a FAT boot sector: FAT 2 is the one in use, but there are 2 FATs"}),
    [](const auto& info) { return info.param.name; });

// A copy cut short, its boot sector describing more sectors than the image
// holds: scan and check read what there is and say so; strip and restore
// change nothing.
TEST(CutShortVolume, IsReadWithAWarningAndNeverChanged) {
  ScratchFolder scratch;
  const std::filesystem::path image = scratch.Path() / "cut.img";
  const Bytes bytes = changedWorkTree(image, [](Bytes& b) { setField(b, 32, 4, fieldAt(b, 32, 4) + 1); });
  const std::filesystem::path batch = scratch.Path() / "LFNRENEW.BAT";
  std::ofstream(batch, std::ios::binary) << workedExampleBatch();
  const std::string problem = "tarvex-image: " + image.string() +
                              ": the boot sector describes a volume of 41943552 bytes, larger than the image "
                              "(41943040 bytes): a copy cut short, or a partition smaller than its volume; copy "
                              "the whole volume";

  const ToolRun scan = tarvexImage({"scan", image.string(), "C:\\Work", "-o", (scratch.Path() / "NEW.BAT").string()});
  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err, problem + "\n");
  const ToolRun check = tarvexImage({"check", batch.string(), image.string(), "C:\\Work"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, problem + "\n");
  for (const std::string command : {"strip", "restore"}) {
    const ToolRun run = tarvexImage({command, batch.string(), image.string(), "C:\\Work"});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, problem + "; nothing was changed\n") << command;
  }
  EXPECT_TRUE(imageBytes(image) == bytes);
}

// tarvex-image as a process of its own: its exit status and its peak
// memory, as time measures it. (The peak of a child of this process would
// count this process's memory, which a fork copies.)
struct ProcessRun {
  int status = -1;
  long peakKilobytes = 0;
};

ProcessRun runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& scratch) {
  const std::string measured = (scratch / "peak.txt").string();
  std::vector<std::string> words = {"/usr/bin/time", "--quiet", "-f", "%M", "-o", measured, TARVEX_IMAGE_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProcessRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0};
  std::ifstream(measured) >> run.peakKilobytes;
  return run;
}

// A floppy-sized file whose FAT32 boot sector claims a vast volume: it is
// refused before anything is sized from the boot sector, so every command
// costs what it costs over a floppy. Before, a claim of 4.2 billion clusters
// cost 520 MB.
TEST(GiantBootSector, IsRefusedBeforeAnythingIsSizedFromIt) {
  ScratchFolder scratch;
  FatImage floppy(scratch.Path() / "floppy.img", 12);
  buildWorkTree(floppy);
  FatImage fat32(scratch.Path() / "fat32.img", 32);
  const std::filesystem::path batch = scratch.Path() / "LFNRENEW.BAT";
  std::ofstream(batch, std::ios::binary) << workedExampleBatch();
  const auto claiming = [&](std::uint32_t clusters, std::uint32_t fatSectors) {
    Bytes bytes = imageBytes(fat32.Path()).substr(0, 512);
    claimClusters(bytes, clusters, fatSectors);
    bytes.resize(1440 * 1024);
    const std::filesystem::path image = scratch.Path() / ("claims-" + std::to_string(clusters) + ".img");
    std::ofstream(image, std::ios::binary) << bytes;
    return image.string();
  };
  const std::vector<std::string> giants = {claiming(0x0FFFFFF0, 0x200000), claiming(4228890600u, 33038300)};
  EXPECT_EQ(tarvexImage({"scan", giants[0], "C:\\Work", "-o", batch.string() + "2"}).err,
            "tarvex-image: " + giants[0] +
                ": the boot sector describes a volume of 139586445312 bytes, larger than the "
                "image (1474560 bytes)\n");
  EXPECT_EQ(tarvexImage({"scan", giants[1], "C:\\Work", "-o", batch.string() + "2"}).err,
            "tarvex-image: " + giants[1] +
                ": a FAT32 volume this program does not take: its boot sector gives "
                "4228890600 clusters, more than FAT32 can number (268435445)\n");

  for (const std::string command : {"scan", "check", "restore"}) {
    const auto arguments = [&](const std::string& image) {
      return command == "scan" ? std::vector<std::string>{"scan", image, "C:\\Work", "-o", batch.string() + "2"}
                               : std::vector<std::string>{command, batch.string(), image, "C:\\Work"};
    };
    const ProcessRun floppyRun = runProcess(arguments(floppy.Path().string()), scratch.Path());
    ASSERT_GT(floppyRun.peakKilobytes, 0) << command;
    // The first is larger than its image, the second not a volume this program takes.
    for (const auto& [giant, status] : {std::pair{giants[0], 1}, std::pair{giants[1], 2}}) {
      const ProcessRun giantRun = runProcess(arguments(giant), scratch.Path());

      EXPECT_EQ(giantRun.status, status) << command << " " << giant;
      EXPECT_LT(giantRun.peakKilobytes, floppyRun.peakKilobytes + 16 * 1024)
          << command << " " << giant << " over a floppy: " << floppyRun.peakKilobytes << " KB";
    }
  }
}

// A volume marked as not shut down cleanly, or as having had a disk error,
// is not changed until the disk is checked; scan and check say so.
struct DirtyCase {
  const char* name;
  int fatBits;
  std::function<void(Bytes& bytes, const FatGeometry& geometry)> mark;
  std::string marks;
};

class DirtyVolume : public testing::TestWithParam<DirtyCase> {
 protected:
  ScratchFolder scratch;
  std::filesystem::path image = scratch.Path() / "dirty.img";
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
};

TEST_P(DirtyVolume, IsRefusedByStripAndRestoreAndSaidByScanAndCheck) {
  {
    FatImage clean(image, GetParam().fatBits);
    buildWorkTree(clean);
  }
  ASSERT_EQ(tarvexImage({"scan", image.string(), "C:\\Work", "-o", batch}).status, 0);
  const std::string cleanBatch = fileBytes(batch);
  Bytes bytes = imageBytes(image);
  GetParam().mark(bytes, geometryOf(bytes));
  makeImage(image, bytes);
  const std::string said = "tarvex-image: " + image.string() + ": the volume is marked " + GetParam().marks +
                           ": check the disk first (fsck.fat, or ScanDisk on the DOS machine)";

  const ToolRun scan = tarvexImage({"scan", image.string(), "C:\\Work", "-o", batch});
  const ToolRun check = tarvexImage({"check", batch, image.string(), "C:\\Work"});
  const ToolRun complete = tarvexImage({"check", batch, image.string(), "C:\\Work", "--complete"});
  const ToolRun strip = tarvexImage({"strip", batch, image.string(), "C:\\Work"});
  const ToolRun restore = tarvexImage({"restore", batch, image.string(), "C:\\Work"});

  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err, said + "\n");
  EXPECT_EQ(fileBytes(batch), cleanBatch);
  EXPECT_TRUE(scan.out.starts_with("Wrote ")) << scan.out;
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, said + "\n");
  EXPECT_EQ(check.out, "All 13 attrib and ren lines would succeed; 5 long filename(s) would be restored.\n");
  EXPECT_EQ(complete.status, 1);
  EXPECT_EQ(complete.err, said + "\n");
  for (const ToolRun& refused : {strip, restore}) {
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, said + "; nothing was changed\n");
  }
  EXPECT_TRUE(imageBytes(image) == bytes);
  EXPECT_FALSE(std::filesystem::exists(image.string() + ".tarvex-undo"));
}

// Bits of FAT[1] in the first FAT: on FAT16 bit 15 stays set while the
// volume is shut down cleanly and bit 14 while it has had no disk error; on
// FAT32 bits 27 and 26.
void clearFat1Bits(Bytes& bytes, const FatGeometry& geometry, std::uint32_t bits) {
  const std::size_t size = geometry.type == FatType::fat32 ? 4 : 2;
  const std::size_t at = fatStart(geometry, 0) + size;
  setField(bytes, at, size, fieldAt(bytes, at, size) & ~bits);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, DirtyVolume,
    testing::Values(DirtyCase{"Fat12BootSectorFlag", 12, [](Bytes& b, const FatGeometry&) { b[37] |= 1; },
                              "as not shut down cleanly"},
                    DirtyCase{"Fat16NotShutDownCleanly", 16,
                              [](Bytes& b, const FatGeometry& g) { clearFat1Bits(b, g, 0x8000); },
                              "as not shut down cleanly"},
                    DirtyCase{"Fat16DiskError", 16, [](Bytes& b, const FatGeometry& g) { clearFat1Bits(b, g, 0x4000); },
                              "as having had a disk error"},
                    DirtyCase{"Fat16BootSectorFlag", 16, [](Bytes& b, const FatGeometry&) { b[37] |= 1; },
                              "as not shut down cleanly"},
                    DirtyCase{"Fat32Both", 32, [](Bytes& b, const FatGeometry& g) { clearFat1Bits(b, g, 0x0C000000); },
                              "as not shut down cleanly and as having had a disk error"},
                    DirtyCase{"Fat32BootSectorFlag", 32, [](Bytes& b, const FatGeometry&) { b[65] |= 1; },
                              "as not shut down cleanly"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
