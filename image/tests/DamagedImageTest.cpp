#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "image/batch/tests/MemoryTree.h"
#include "image/fat/FatGeometry.h"
#include "image/io/ImageFile.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"
#include "image/tree/ImageFileSystem.h"

namespace {

using Bytes = std::string;

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Offset of the directory entry whose 11-byte short name is name.
std::size_t entryOffset(const Bytes& image, const std::string& name) {
  const std::size_t at = image.find(name);
  EXPECT_NE(at, Bytes::npos) << name;
  return at;
}

std::uint32_t firstCluster(const Bytes& image, const std::string& name) {
  const std::size_t entry = entryOffset(image, name);
  return static_cast<unsigned char>(image[entry + 26]) | static_cast<unsigned char>(image[entry + 27]) << 8;
}

void setFirstCluster(Bytes& image, const std::string& name, std::uint32_t cluster) {
  const std::size_t entry = entryOffset(image, name);
  image[entry + 26] = static_cast<char>(cluster & 0xFF);
  image[entry + 27] = static_cast<char>(cluster >> 8 & 0xFF);
}

// Sets the FAT12 entry of cluster in the first FAT.
void setFat12Entry(Bytes& image, std::uint32_t cluster, std::uint32_t value) {
  const FatGeometry geometry = geometryOf(image);
  const std::size_t at = geometry.firstFatSector * geometry.bytesPerSector + cluster + cluster / 2;
  auto byte = [&](std::size_t i) -> unsigned char& { return reinterpret_cast<unsigned char&>(image[i]); };
  if (cluster % 2 == 0) {
    byte(at) = static_cast<unsigned char>(value & 0xFF);
    byte(at + 1) = static_cast<unsigned char>((byte(at + 1) & 0xF0) | (value >> 8 & 0x0F));
  } else {
    byte(at) = static_cast<unsigned char>((byte(at) & 0x0F) | (value << 4 & 0xF0));
    byte(at + 1) = static_cast<unsigned char>(value >> 4 & 0xFF);
  }
}

// A floppy with the worked example's tree and a folder Big of 40 long names,
// which fills several clusters so that its chain is followed.
class DamagedFloppy : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new ScratchFolder;
    FatImage image(scratch->Path() / "intact.img", 12);
    buildWorkTree(image);
    image.makeFolder("/Big");
    std::vector<std::string> names;
    for (int i = 10; i < 50; ++i) names.push_back(std::to_string(i) + " a long file name.txt");
    image.addFiles("/Big", names);
    intact = new Bytes(fileBytes(image.Path()));
  }
  static void TearDownTestSuite() {
    delete intact;
    delete scratch;
  }

  ToolRun scanDamaged(const Bytes& bytes, const std::string& start) {
    writeBytes(damaged, bytes);
    return tarvexImage({"scan", damaged.string(), start, "-o", output.string()});
  }

  static ScratchFolder* scratch;
  static Bytes* intact;
  ScratchFolder own;
  std::filesystem::path damaged = own.Path() / "damaged.img";
  std::filesystem::path output = own.Path() / "out.bat";
};

ScratchFolder* DamagedFloppy::scratch = nullptr;
Bytes* DamagedFloppy::intact = nullptr;

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  std::string start;
  std::string problem;
  int status = 1;  // 2 for a boot sector that is not one of a FAT volume
};

class ClearError : public DamagedFloppy, public testing::WithParamInterface<DamageCase> {};

TEST_P(ClearError, NamesTheImageAndWhatIsWrong) {
  Bytes bytes = *intact;
  GetParam().damage(bytes);

  const ToolRun run = scanDamaged(bytes, GetParam().start);

  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, "tarvex-image: " + damaged.string() + ": " + GetParam().problem + "\n");
  EXPECT_FALSE(std::filesystem::exists(output));
}

const std::string bigFolder = "BIG        ";
const std::string oldReports = "OLDREP~1   ";
const std::string work = "WORK       ";

INSTANTIATE_TEST_SUITE_P(
    Damage, ClearError,
    testing::Values(
        DamageCase{"NoJump", [](Bytes& b) { b[0] = 0; }, "C:\\Work",
                   "not a FAT boot sector: it does not start with a jump instruction", 2},
        DamageCase{"NoSignature", [](Bytes& b) { b[510] = 0; }, "C:\\Work",
                   "not a FAT boot sector: the signature 55 AA at byte 510 is missing", 2},
        DamageCase{"BytesPerSectorZero", [](Bytes& b) { b[11] = b[12] = 0; }, "C:\\Work",
                   "not a FAT boot sector: bytes per sector is 0 (must be 512, 1024, 2048 or 4096)", 2},
        DamageCase{"SectorsPerClusterThree", [](Bytes& b) { b[13] = 3; }, "C:\\Work",
                   "not a FAT boot sector: sectors per cluster is 3 (must be a power of two)", 2},
        DamageCase{"NoFats", [](Bytes& b) { b[16] = 0; }, "C:\\Work", "not a FAT boot sector: the number of FATs is 0",
                   2},
        DamageCase{"FatTooSmall", [](Bytes& b) { b[22] = 1; }, "C:\\Work",
                   "not a FAT boot sector: the FAT (1 sectors) is too small for 2863 clusters", 2},
        DamageCase{"Truncated", [](Bytes& b) { b.resize(10 * 512); }, "C:\\Work",
                   "the boot sector describes a volume of 1474560 bytes, larger than the image (5120 bytes)"},
        DamageCase{"ShorterThanABootSector", [](Bytes& b) { b.resize(100); }, "C:\\Work",
                   "not a FAT image: it is 100 bytes long, shorter than a boot sector", 2},
        DamageCase{"FolderChainLoops",
                   [](Bytes& b) { setFat12Entry(b, firstCluster(b, bigFolder), firstCluster(b, bigFolder)); },
                   "C:\\Big", "folder \\Big: its cluster chain loops or is longer than a folder can be"},
        DamageCase{"FolderChainPastTheEnd", [](Bytes& b) { setFat12Entry(b, firstCluster(b, bigFolder), 0xF00); },
                   "C:\\Big", "folder \\Big: its cluster chain points past the end of the volume (cluster 3840)"},
        DamageCase{"FolderChainIntoFreeCluster", [](Bytes& b) { setFat12Entry(b, firstCluster(b, bigFolder), 0); },
                   "C:\\Big", "folder \\Big: its cluster chain runs into a free cluster"},
        DamageCase{"FolderChainIntoBadCluster", [](Bytes& b) { setFat12Entry(b, firstCluster(b, bigFolder), 0xFF7); },
                   "C:\\Big", "folder \\Big: its cluster chain runs into a cluster marked bad"},
        DamageCase{"StartFolderOnTheWayLoopsToParent",
                   [](Bytes& b) { setFirstCluster(b, oldReports, firstCluster(b, work)); },
                   "C:\\Work\\Old reports\\Sub", "folder \\Work\\Old reports leads back to \\Work, which holds it"},
        DamageCase{"SubfolderOutsideTheVolume", [](Bytes& b) { setFirstCluster(b, oldReports, 4000); }, "C:\\Work",
                   "folder \\Work\\Old reports: its first cluster 4000 is outside the volume"},
        DamageCase{"NoSuchFolder", [](Bytes&) {}, "C:\\Missing", "no folder C:\\Missing\\ in the image"}),
    [](const auto& info) { return info.param.name; });

// Long-name slots give an entry the long name Windows reads in them; those
// that Windows would not join to their short entry leave the entry with its
// short name alone.
struct SlotCase {
  const char* name;
  std::function<void(Bytes&, std::size_t shortEntry)> damage;
  std::string listedAs;
};

class BrokenLongName : public DamagedFloppy, public testing::WithParamInterface<SlotCase> {};

TEST_P(BrokenLongName, GivesTheNameWindowsReads) {
  Bytes bytes = *intact;
  GetParam().damage(bytes, entryOffset(bytes, "PROJEC~1TXT"));
  writeBytes(damaged, bytes);
  FatVolume volume(std::make_unique<ImageFile>(damaged.string()));
  HostFiles noFiles;
  ImageFileSystem fileSystem(volume, 'C', noFiles);

  ImageNames names(fileSystem);
  const MemoryTree tree = MemoryTree::read(names, "C:\\Work\\");

  EXPECT_EQ(tree.paths(),
            (std::vector<std::string>{"LFNRENEW.BAT", "Old reports\\", "Old reports\\Summary 1998.doc",
                                      GetParam().listedAs, "Readme.txt", "TEMP\\", "TEMP\\Scratch file.tmp"}));
}

// "Project notes.txt" takes two slots, just before its short entry: the
// physically first (sequence 0x42, ".txt", its 0000 and FFFF padding) and
// the second (0x01). Slots that Windows takes are read as it reads them: a
// cluster field not 0, a name without 0000 before its padding, characters
// after the 0000; slots of an ordinal with bits beyond its sequence number,
// and characters after FFFF padding, give no name (and are reported, below).
INSTANTIATE_TEST_SUITE_P(
    WindowsReads, BrokenLongName,
    testing::Values(SlotCase{"ClusterFieldOfTheLastSlot", [](Bytes& b, std::size_t at) { b[at - 32 + 26] = 5; },
                             "Project notes.txt"},
                    SlotCase{"ClusterFieldOfTheFirstSlot", [](Bytes& b, std::size_t at) { b[at - 64 + 27] = 1; },
                             "Project notes.txt"},
                    SlotCase{"PaddingWithoutItsEnd",
                             [](Bytes& b, std::size_t at) { b[at - 64 + 9] = b[at - 64 + 10] = '\xFF'; },
                             "Project notes.txt"},
                    SlotCase{"CharactersAfterItsEnd",
                             [](Bytes& b, std::size_t at) {
                               b[at - 64 + 14] = 'x';
                               b[at - 64 + 15] = 0;
                             },
                             "Project notes.txt"},
                    SlotCase{"OrdinalWithBitsBeyondItsSequence", [](Bytes& b, std::size_t at) { b[at - 32] = 0x21; },
                             "PROJEC~1.TXT"},
                    SlotCase{"LastOrdinalWithBitsBeyondItsSequence",
                             [](Bytes& b, std::size_t at) { b[at - 64] = 0x62; }, "PROJEC~1.TXT"},
                    SlotCase{"CharactersAfterItsPadding",
                             [](Bytes& b, std::size_t at) {
                               b[at - 64 + 9] = b[at - 64 + 10] = '\xFF';
                               b[at - 64 + 14] = 'x';
                               b[at - 64 + 15] = 0;
                             },
                             "PROJEC~1.TXT"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Slots, BrokenLongName,
    testing::Values(
        SlotCase{"Intact", [](Bytes&, std::size_t) {}, "Project notes.txt"},
        SlotCase{"ChecksumOfOneSlot", [](Bytes& b, std::size_t at) { b[at - 32 + 13] ^= 1; }, "PROJEC~1.TXT"},
        SlotCase{"ShortNameChanged", [](Bytes& b, std::size_t at) { b[at + 7] = '2'; }, "PROJEC~2.TXT"},
        SlotCase{"FirstSlotDeleted", [](Bytes& b, std::size_t at) { b[at - 64] = '\xE5'; }, "PROJEC~1.TXT"},
        SlotCase{"SecondSlotDeleted", [](Bytes& b, std::size_t at) { b[at - 32] = '\xE5'; }, "PROJEC~1.TXT"},
        SlotCase{"OrphanWithoutStart", [](Bytes& b, std::size_t at) { b[at - 64] = 0x02; }, "PROJEC~1.TXT"},
        SlotCase{"SequenceOutOfOrder", [](Bytes& b, std::size_t at) { b[at - 32] = 0x03; }, "PROJEC~1.TXT"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
