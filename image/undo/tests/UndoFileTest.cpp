#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "image/StripCommand.h"
#include "image/io/ImageError.h"
#include "image/io/MountTable.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"
#include "image/undo/UndoApply.h"
#include "image/undo/UndoFile.h"

namespace {

constexpr std::size_t sectorBytes = 512;

// A file of 600 sectors, each filled with its number's low byte.
class UndoFileOfPlainBytes : public testing::Test {
 protected:
  UndoFileOfPlainBytes() {
    for (std::size_t sector = 0; sector < 600; ++sector) before += std::string(sectorBytes, static_cast<char>(sector));
    std::ofstream(image, std::ios::binary) << before;
  }

  // Sectors 10 and 11 changed, 12 the same, 13 changed, and 300 sectors from 100 on.
  void planChange(UndoFileWriter& undo) {
    std::string bytes = before.substr(10 * sectorBytes, 4 * sectorBytes);
    bytes[0] = bytes[sectorBytes] = bytes[3 * sectorBytes] = 'x';
    undo.write(10, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    std::string many;
    for (std::size_t i = 0; i < 150 * sectorBytes; ++i) many += "yz";
    undo.write(100, std::span(reinterpret_cast<const std::uint8_t*>(many.data()), many.size()));
    after = before;
    after.replace(10 * sectorBytes, bytes.size(), bytes);
    after.replace(100 * sectorBytes, many.size(), many);
  }

  UndoPlace place() const { return undoPlaceOf(image, DurableFile(image, DurableFile::Mode::read).Identity(), {}); }

  // A change of 303 sectors; the sectors 1 and 2 stand for the FAT.
  std::string committed() {
    DurableFile file(image, DurableFile::Mode::update);
    UndoFileWriter undo(file, place(), {.sectorBytes = sectorBytes, .fingerprinted = {1, 2}, .command = "restore"});
    planChange(undo);
    EXPECT_EQ(undo.SectorsChanged(), 303u);
    undo.commit();
    return imageBytes(undoFile);
  }

  ScratchFolder scratch;
  std::string image = (scratch.Path() / "plain.img").string();
  std::string undoFile = image + ".tarvex-undo";
  std::string before;
  std::string after;
};

TEST_F(UndoFileOfPlainBytes, ChangeGoesInAndComesOutByteForByte) {
  committed();
  EXPECT_EQ(imageBytes(image), before);
  EXPECT_FALSE(std::filesystem::exists(undoFile + ".partial"));
  EXPECT_EQ(readUndoFile(undoFile, nullptr).sectors, 303u);
  EXPECT_EQ(stateFolderHolds().size(), 1u);

  DurableFile file(image, DurableFile::Mode::update);
  const UndoFileSummary summary = applyUndoFile(place(), file, UndoDirection::forward, nullptr);

  EXPECT_EQ(summary.header.command, "restore");
  EXPECT_EQ(imageBytes(image), after);
  EXPECT_FALSE(std::filesystem::exists(undoFile));
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
}

// Stopped half way, the image has part of the change: undo puts back the
// earlier bytes, and a second undo finds nothing to do.
TEST_F(UndoFileOfPlainBytes, UndoPutsBackTheBytesAndIsSafeToRunTwice) {
  committed();
  std::ofstream(image, std::ios::binary) << after.substr(0, 200 * sectorBytes) + before.substr(200 * sectorBytes);

  const ToolRun first = tarvexImage({"undo", image});
  const ToolRun second = tarvexImage({"undo", image});

  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "Put back 303 sectors of " + image + " as they were before restore began to change them.\n");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, image + " has no unfinished change to undo.\n");
  EXPECT_EQ(imageBytes(image), before);
}

TEST_F(UndoFileOfPlainBytes, OneNeverCommittedLeavesNothing) {
  {
    DurableFile file(image, DurableFile::Mode::update);
    UndoFileWriter undo(file, place(), {.sectorBytes = sectorBytes, .command = "restore"});
    planChange(undo);
  }

  const std::vector<std::filesystem::path> left(std::filesystem::directory_iterator(scratch.Path()), {});
  EXPECT_EQ(left, std::vector<std::filesystem::path>{image});
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
  EXPECT_EQ(imageBytes(image), before);
}

// What a stopped run left under the unfinished file's name is replaced, a
// link there too: nothing is written through it.
TEST_F(UndoFileOfPlainBytes, ALinkLeftUnderTheUnfinishedNameIsReplacedNotFollowed) {
  const std::filesystem::path victim = scratch.Path() / "victim.txt";
  std::ofstream(victim) << "keep me";
  std::filesystem::create_symlink(victim, undoFile + ".partial");

  committed();

  EXPECT_EQ(fileBytes(victim), "keep me");
  EXPECT_EQ(readUndoFile(undoFile, nullptr).sectors, 303u);
  EXPECT_FALSE(std::filesystem::exists(undoFile + ".partial"));
}

struct UndoDamage {
  const char* name;
  void (*damage)(std::string& undoBytes, std::string& imageBytes);
  std::string problem;  // of the undo file; of the image, which UNDO names, when it starts with "is "
};

class DamagedUndoFile : public UndoFileOfPlainBytes, public testing::WithParamInterface<UndoDamage> {};

TEST_P(DamagedUndoFile, IsRefusedAndTheImageIsNotTouched) {
  std::string undoBytes = committed();
  std::string changed = after;
  GetParam().damage(undoBytes, changed);
  std::ofstream(undoFile, std::ios::binary) << undoBytes;
  std::ofstream(image, std::ios::binary) << changed;

  const ToolRun undo = tarvexImage({"undo", image});

  EXPECT_EQ(undo.status, 1);
  std::string problem = GetParam().problem;
  if (const std::size_t at = problem.find("UNDO"); at != std::string::npos) problem.replace(at, 4, undoFile);
  EXPECT_EQ(undo.err, problem.starts_with("is ")
                          ? "tarvex-image: " + image + " " + problem +
                                "\ntarvex-image: undo wrote nothing, and --force does not change that: put back the "
                                "disk the change was made on\n"
                          : "tarvex-image: " + undoFile + ": " + problem + "\n");
  EXPECT_EQ(imageBytes(image), changed);
  EXPECT_TRUE(std::filesystem::exists(undoFile));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedUndoFile,
    testing::Values(UndoDamage{"ByteChanged", [](std::string& u, std::string&) { u[u.size() / 2] ^= 1; },
                               "it is damaged or cut short"},
                    UndoDamage{"CutShort", [](std::string& u, std::string&) { u.resize(u.size() - 100); },
                               "it ends too soon"},
                    UndoDamage{"NotOurs", [](std::string& u, std::string&) { u[0] = 'X'; },
                               "it is not an undo file of this program"},
                    UndoDamage{"OfTheFormerVersion", [](std::string& u, std::string&) { u[16] = 1; },
                               "it was written by another version of this program"},
                    UndoDamage{"ImageOfAnotherSize", [](std::string&, std::string& i) { i += std::string(512, 0); },
                               "is not the disk that UNDO was written for: it has 307712 bytes, and the disk the "
                               "change was made on had 307200"},
                    UndoDamage{"AnotherBootSector", [](std::string&, std::string& i) { i[3] ^= 1; },
                               "is not the disk that UNDO was written for: its boot sector is not that of the disk "
                               "the change was made on"}),
    [](const auto& info) { return info.param.name; });

// An undo file beside an image: every command but undo refuses the image,
// which stays as it is, and undo then puts the bytes back.
TEST(UnfinishedChange, EveryCommandRefusesTheImageUntilUndo) {
  struct Stopped {};
  ScratchFolder scratch;
  FatImage image(scratch.Path() / "disk.img", 12);
  buildWorkTree(image);
  const std::string path = image.Path().string();
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", path, "C:\\Work", "-o", batch}).status, 0);
  const std::string before = imageBytes(image.Path());
  std::ostringstream ignored;
  // Stopped once the undo file is in place, before the image is written.
  EXPECT_THROW(runStrip({.batchFile = batch,
                         .image = path,
                         .start = "C:\\Work",
                         .afterEachWrite =
                             [&] {
                               if (std::filesystem::exists(path + ".tarvex-undo")) throw Stopped{};
                             }},
                        ignored, ignored),
               Stopped);

  const std::string output = (scratch.Path() / "OUT.BAT").string();
  for (const std::vector<std::string>& command : {std::vector<std::string>{"scan", path, "C:\\Work", "-o", output},
                                                  {"check", batch, path, "C:\\Work"},
                                                  {"check", batch, path, "C:\\Work", "--complete"},
                                                  {"strip", batch, path, "C:\\Work"},
                                                  {"restore", batch, path, "C:\\Work"},
                                                  {"restore", batch, path, "C:\\Work", "--dry-run"}}) {
    const ToolRun refused = tarvexImage(command);

    EXPECT_EQ(refused.status, 1) << command[0];
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "tarvex-image: " + path + " has a change that did not finish (strip); 'tarvex-image undo " +
                               path + "' puts back its bytes as they were\n");
    EXPECT_TRUE(imageBytes(image.Path()) == before);
  }
  EXPECT_FALSE(std::filesystem::exists(output));

  EXPECT_EQ(tarvexImage({"undo", path}).status, 0);
  EXPECT_TRUE(imageBytes(image.Path()) == before);
  EXPECT_EQ(tarvexImage({"strip", batch, path, "C:\\Work"}).status, 0);
}

TEST(MountTable, FindsTheImageByItsFileOrALoopDeviceOverIt) {
  ScratchFolder scratch;
  const std::string image = (scratch.Path() / "my disk.img").string();
  const std::string other = (scratch.Path() / "other.img").string();
  std::ofstream{image};
  std::ofstream{other};
  const std::filesystem::path blockDevices = scratch.Path() / "block";
  for (const auto& [device, backing] : {std::pair{"loop3", image}, std::pair{"loop4", other}}) {
    std::filesystem::create_directories(blockDevices / device / "loop");
    std::ofstream(blockDevices / device / "loop" / "backing_file") << backing << "\n";
  }
  std::string escaped = image;
  escaped.replace(escaped.find(' '), 1, "\\040");
  const std::string system = "/dev/vda / ext4 rw 0 0\nproc /proc proc rw 0 0\n";

  EXPECT_EQ(mountPointIn(system + escaped + " /mnt/by\\040file vfat rw 0 0\n", image, blockDevices.string()),
            "/mnt/by file");
  EXPECT_EQ(mountPointIn(system + "/dev/loop3p1 /mnt/loop vfat rw 0 0\n", image, blockDevices.string()), "/mnt/loop");
  EXPECT_EQ(mountPointIn(system + other + " /mnt/o vfat rw 0 0\n/dev/loop4 /mnt/l vfat rw 0 0\n", image,
                         blockDevices.string()),
            "");
  EXPECT_EQ(mountPointOf(image), "");
}

// The device that holds this machine's root folder is mounted, and so
// refused by the commands that write; the check comes before any read.
TEST(MountTable, ACommandThatWritesRefusesAMountedDevice) {
  std::ifstream table("/proc/self/mounts");
  std::string device;
  for (std::string source, point, rest; table >> source >> point && std::getline(table, rest);) {
    std::error_code error;
    if (point == "/" && std::filesystem::is_block_file(source, error)) device = source;
  }
  if (device.empty()) GTEST_SKIP() << "the root folder is not on a block device here";

  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"undo", device}, {"strip", "NONE.BAT", device, "C:\\"}}) {
    const ToolRun refused = tarvexImage(command);

    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "tarvex-image: " + device + " is mounted at /; unmount it first\n");
  }
}

}  // namespace
