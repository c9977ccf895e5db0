#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

// Where each partition of the disk lies, in 512-byte sectors.
struct Extent {
  std::uint64_t first;
  std::uint64_t sectors;
};

constexpr Extent driveC{63, 40897};  // FAT16 where DOS puts it, active
constexpr Extent extended{43008, 200704};
constexpr Extent driveD{45056, 40960};  // logical, FAT16
constexpr Extent driveE{88064, 90112};  // logical, FAT32
constexpr std::uint64_t diskSectors = 262144;

// C: with the logical D: and E: in an extended partition, as sfdisk makes
// it, each volume made by mkfs.fat, the worked example's tree on E:.
class DosDisk : public testing::Test {
 protected:
  DosDisk() {
    makePartitionedDisk(disk, diskSectors,
                        "label: dos\nunit: sectors\n"
                        "start=63, size=40897, type=6, bootable\n"
                        "start=43008, size=200704, type=f\n"
                        "start=45056, size=40960, type=e\n"
                        "start=88064, size=90112, type=c\n");
    FatImage c(disk, 16, driveC.first, driveC.sectors, "DRIVE_C");
    FatImage d(disk, 16, driveD.first, driveD.sectors, "DRIVE_D");
    FatImage e(disk, 32, driveE.first, driveE.sectors, "DRIVE_E");
    buildWorkTree(e);
    c.makeFolder("/Work");
    std::ofstream(batch, std::ios::binary) << workedExampleBatch();
  }

  // The disk's bytes outside the extent, which no command on that volume may change.
  std::string outside(const Extent& extent) const {
    std::string bytes = imageBytes(disk);
    bytes.erase(extent.first * 512, extent.sectors * 512);
    return bytes;
  }
  std::string inside(const Extent& extent) const {
    return imageBytes(disk).substr(extent.first * 512, extent.sectors * 512);
  }
  std::string mtoolsPath(const Extent& extent) const {
    return disk.string() + "@@" + std::to_string(extent.first * 512);
  }

  ScratchFolder scratch;
  std::filesystem::path disk = scratch.Path() / "disk.img";
  std::string image = disk.string();
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
};

}  // namespace

TEST_F(DosDisk, ListShowsEveryPartitionWithItsDriveLetter) {
  const ToolRun run = tarvexImage({"list", image});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, image +
                         ": an MBR partition table of 4 partition(s):\n"
                         "  #  Drive  Type                        Volume   First sector        Size  Label\n"
                         "  1  C:     06 FAT16                    FAT16              63    20.0 MiB  DRIVE_C\n"
                         "  2  -      0F W95 Ext'd (LBA)          not FAT         43008    98.0 MiB\n"
                         "  5  D:     0E W95 FAT16 (LBA)          FAT16           45056    20.0 MiB  DRIVE_D\n"
                         "  6  E:     0C W95 FAT32 (LBA)          FAT32           88064    44.0 MiB  DRIVE_E\n");
}

// scan, strip and restore on the logical drive E:, picked by START's letter:
// the rest of the disk stays byte for byte, the volume is clean by fsck.fat
// and mtools lists it as before.
TEST_F(DosDisk, AFullCycleOnALogicalDriveTouchesNothingOutsideIt) {
  const std::string around = outside(driveE);
  const auto listing = mtoolsListing(mtoolsPath(driveE), "/Work");
  const std::string scanned = (scratch.Path() / "E.BAT").string();
  const ToolRun scan = tarvexImage({"scan", image, "E:\\Work", "-o", scanned});
  ASSERT_EQ(scan.status, 0) << scan.err;
  const std::string volume = inside(driveE);

  const ToolRun strip = tarvexImage({"strip", scanned, image, "E:\\Work"});
  ASSERT_EQ(strip.status, 0) << strip.err;
  EXPECT_TRUE(outside(driveE) == around);
  EXPECT_NE(inside(driveE), volume);
  for (const auto& [shortName, longName] : mtoolsListing(mtoolsPath(driveE), "/Work"))
    EXPECT_EQ(longName, "") << shortName;

  const ToolRun restore = tarvexImage({"restore", scanned, image, "E:\\Work"});
  ASSERT_EQ(restore.status, 0) << restore.err;
  EXPECT_TRUE(outside(driveE) == around);
  EXPECT_TRUE(inside(driveE) == volume);
  EXPECT_EQ(mtoolsListing(mtoolsPath(driveE), "/Work"), listing);
  const std::filesystem::path copy = scratch.Path() / "e.img";
  makeImage(copy, inside(driveE));
  runTool({"fsck.fat", "-n", copy.string()});
  // sleuthkit reads the volume in place, by its first sector.
  EXPECT_NE(toolOutput({"fls", "-o", std::to_string(driveE.first), "-r", "-p", image}).find("Work/Old reports"),
            std::string::npos);
}

// The same disk as a fixed and as a dynamic VHD, made by qemu-img: scan,
// strip and restore on E: inside it. qemu-img judges the disk inside, next
// to the raw disk the same commands changed; the file comes back byte for
// byte, its length included.
TEST_F(DosDisk, AFullCycleOnALogicalDriveInsideAVhd) {
  const std::string raw = (scratch.Path() / "raw.img").string();
  const std::string scanned = (scratch.Path() / "E.BAT").string();
  for (const std::string subformat : {"fixed", "dynamic"}) {
    const std::string vhd = (scratch.Path() / (subformat + ".vhd")).string();
    runTool({"qemu-img", "convert", "-O", "vpc", "-o", "subformat=" + subformat, image, vhd});
    makeImage(raw, imageBytes(disk));
    const std::string before = imageBytes(vhd);
    ASSERT_EQ(tarvexImage({"scan", vhd, "E:\\Work", "-o", scanned}).status, 0) << subformat;
    ASSERT_EQ(tarvexImage({"scan", raw, "E:\\Work", "-o", scanned + "2"}).status, 0) << subformat;
    EXPECT_TRUE(fileBytes(scanned) == fileBytes(scanned + "2")) << subformat;

    for (const std::string command : {"strip", "restore"}) {
      const ToolRun run = tarvexImage({command, scanned, vhd, "E:\\Work"});
      ASSERT_EQ(run.status, 0) << subformat << " " << command << ": " << run.err;
      ASSERT_EQ(tarvexImage({command, scanned, raw, "E:\\Work"}).status, 0) << subformat << " " << command;
      EXPECT_NE(toolOutput({"qemu-img", "compare", "-f", "raw", "-F", "vpc", raw, vhd}).find("Images are identical"),
                std::string::npos)
          << subformat << " " << command;
    }
    EXPECT_TRUE(imageBytes(vhd) == before) << subformat;
  }
}

TEST_F(DosDisk, ThePartitionNumberPicksTheVolumeAndTheLetterThenOnlyLabels) {
  // The tree is on partition 6, E: on this disk; on the machine it will be C:.
  const std::string scanned = (scratch.Path() / "C.BAT").string();
  const ToolRun run = tarvexImage(
      {"scan", image, "C:\\Work", "--partition", "6", "--exclude", "C:\\Work\\TEMP", "--debug", "-o", scanned});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fileBytes(scanned) == fileBytes(batch)) << fileBytes(scanned);
  const ToolRun check = tarvexImage({"check", batch, image, "C:\\Work", "--partition", "6"});
  EXPECT_EQ(check.status, 0) << check.err;
  // By its letter D: is partition 5, which has no \Work.
  const ToolRun d = tarvexImage({"check", batch, image, "D:\\Work"});
  EXPECT_EQ(d.status, 1);
  EXPECT_EQ(d.err, "tarvex-image: " + image + ": no folder D:\\Work\\ in the image\n");
}

TEST_F(DosDisk, ADriveOrPartitionTheDiskLacksListsThoseThereAre) {
  const std::string table =
      "    " + std::string("  #  Drive  Type                        Volume   First sector        Size  Label\n") +
      "      1  C:     06 FAT16                    FAT16              63    20.0 MiB  DRIVE_C\n"
      "      2  -      0F W95 Ext'd (LBA)          not FAT         43008    98.0 MiB\n"
      "      5  D:     0E W95 FAT16 (LBA)          FAT16           45056    20.0 MiB  DRIVE_D\n"
      "      6  E:     0C W95 FAT32 (LBA)          FAT32           88064    44.0 MiB  DRIVE_E\n";
  const std::string before = imageBytes(disk);
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {{"scan", image, "F:\\Work"}, "no drive F: on this disk"},
      {{"strip", batch, image, "F:\\Work"}, "no drive F: on this disk"},
      {{"restore", batch, image, "C:\\Work", "--partition", "3"}, "no partition 3"},
      {{"check", batch, image, "C:\\Work", "--partition", "2"},
       "partition 2 holds no FAT volume (not a FAT boot sector: it does not start with a jump instruction)"},
  };
  for (const Case& c : cases) {
    const ToolRun run = tarvexImage(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments.front();
    EXPECT_EQ(run.err, "tarvex-image: " + image + ": " + c.problem + "; the disk holds:\n" + table)
        << c.arguments.front();
  }
  EXPECT_TRUE(imageBytes(disk) == before);
}

TEST_F(DosDisk, ADamagedChainIsReportedAndNeverChanged) {
  // The second extended boot record leads back to the first.
  std::string bytes = imageBytes(disk);
  const std::size_t next = (driveD.first - 2048) * 512 + 446 + 16;
  bytes[next + 8] = bytes[next + 9] = bytes[next + 10] = bytes[next + 11] = 0;
  makeImage(disk, bytes);
  const std::string loop =
      "tarvex-image: " + image +
      ": the chain of logical drives loops back to sector 43008; the drives after it are not read\n";

  const ToolRun list = tarvexImage({"list", image});
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.err, loop);
  const ToolRun scan = tarvexImage({"scan", image, "C:\\Work", "-o", (scratch.Path() / "C.BAT").string()});
  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err, loop);
  const ToolRun strip = tarvexImage({"strip", batch, image, "D:\\Work"});
  EXPECT_EQ(strip.status, 1);
  EXPECT_EQ(strip.err, loop + "tarvex-image: " + image + ": its partition table is damaged; nothing was changed\n");
  // E: lay after the loop: not there.
  const ToolRun e = tarvexImage({"restore", batch, image, "E:\\Work"});
  EXPECT_EQ(e.status, 2);
  EXPECT_TRUE(e.err.starts_with(loop + "tarvex-image: " + image + ": no drive E: on this disk; the disk holds:\n"))
      << e.err;
  EXPECT_TRUE(imageBytes(disk) == bytes);
}

// A GPT disk: an EFI system partition (FAT, no letter) and a basic data
// partition holding FAT, which gets C:; a Linux one between them.
TEST(GptDisk, IsListedAndItsBasicDataPartitionIsC) {
  ScratchFolder scratch;
  const std::filesystem::path disk = scratch.Path() / "gpt.img";
  makePartitionedDisk(disk, 131072,
                      "label: gpt\nunit: sectors\n"
                      "start=2048, size=40960, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B\n"
                      "start=43008, size=4096, type=0FC63DAF-8483-4772-8E79-3D69D8477DE4\n"
                      "start=47104, size=81920, type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7\n");
  { FatImage efi(disk, 16, 2048, 40960, "EFI"); }
  FatImage data(disk, 32, 47104, 81920, "DATA");
  data.makeFolder("/Work");
  data.addFiles("/Work", {"Long file name.txt"});
  const std::string image = disk.string();

  const ToolRun list = tarvexImage({"list", image});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, image +
                          ": a GPT partition table of 3 partition(s):\n"
                          "  #  Drive  Type                        Volume   First sector        Size  Label\n"
                          "  1  -      EF00 EFI system             FAT16            2048    20.0 MiB  EFI\n"
                          "  2  -      8300 Linux filesystem       not FAT         43008     2.0 MiB\n"
                          "  3  C:     0700 Microsoft basic data   FAT32           47104    40.0 MiB  DATA\n");
  const ToolRun scan = tarvexImage({"scan", image, "C:\\Work", "-o", "-"});
  EXPECT_EQ(scan.status, 0) << scan.err;
  EXPECT_NE(scan.out.find("ren \"LFN00000\" \"Long file name.txt\""), std::string::npos) << scan.out;
}

TEST_F(DosDisk, LsShowsAFolderOfTheDriveItsLetterNames) {
  const ToolRun e = tarvexImage({"ls", image, "E:\\Work"});
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_NE(e.out.find("Project notes.txt"), std::string::npos) << e.out;
  const ToolRun c = tarvexImage({"ls", image, "C:\\Work"});
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.out.find("Project notes.txt"), std::string::npos) << c.out;
}

// A dd copy cut short in E:: the table says E: (and the extended partition) run on past the end. What
// there is of it is read, with both warnings; nothing changes it.
TEST_F(DosDisk, ACopyCutShortIsReadWithWarningsAndNeverChanged) {
  const std::uint64_t cut = driveE.first + 60000;
  std::filesystem::resize_file(disk, cut * 512);
  const std::string bytes = imageBytes(disk);
  const std::string pastTheEnd = "tarvex-image: " + image +
                                 ": partition 2 runs past the end of the disk (sector 148064): a copy cut short; "
                                 "only the 105056 sectors there are of it are read\n"
                                 "tarvex-image: " +
                                 image +
                                 ": partition 6 runs past the end of the disk (sector 148064): a copy cut short; "
                                 "only the 60000 sectors there are of it are read\n";

  const ToolRun list = tarvexImage({"list", image});
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.err, pastTheEnd);
  EXPECT_NE(list.out.find("  6  E:     0C W95 FAT32 (LBA)          FAT32           88064    29.3 MiB  DRIVE_E\n"),
            std::string::npos)
      << list.out;
  const ToolRun scan = tarvexImage({"scan", image, "E:\\Work", "-o", (scratch.Path() / "E.BAT").string()});
  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err, pastTheEnd + "tarvex-image: " + image +
                          ": the boot sector describes a volume of 46137344 bytes, larger than the image (30720000 "
                          "bytes): a copy cut short, or a partition smaller than its volume; copy the whole volume\n");
  for (const std::string command : {"strip", "restore"}) {
    const ToolRun run = tarvexImage({command, batch, image, "E:\\Work"});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err,
              pastTheEnd + "tarvex-image: " + image + ": its partition table is damaged; nothing was changed\n")
        << command;
  }
  EXPECT_TRUE(imageBytes(disk) == bytes);
}
