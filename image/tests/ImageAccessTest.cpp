#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>

#include "image/RestoreCommand.h"
#include "image/StripCommand.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace fs = std::filesystem;

namespace {

bool isRoot() { return geteuid() == 0; }

// A shell command's output, empty when it fails.
std::string commandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  char buffer[256];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  return pclose(pipe) == 0 ? output : std::string();
}

bool succeeds(const std::string& command) { return system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string shellQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a clean-up at the end of its scope, a test that fails on the way included.
class AtEnd {
 public:
  explicit AtEnd(std::function<void()> action) : action(std::move(action)) {}
  ~AtEnd() { action(); }
  AtEnd(const AtEnd&) = delete;
  AtEnd& operator=(const AtEnd&) = delete;

 private:
  std::function<void()> action;
};

// tarvex-image as a process of its own, as the user nobody when asked.
ToolRun runProgram(const std::vector<std::string>& arguments, bool asNobody) {
  static const ScratchFolder outputs;
  const fs::path out = outputs.Path() / "out.txt";
  const fs::path err = outputs.Path() / "err.txt";
  const pid_t child = fork();
  if (child == 0) {
    freopen(out.c_str(), "w", stdout);
    freopen(err.c_str(), "w", stderr);
    if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(127);
    std::vector<char*> argv{const_cast<char*>(TARVEX_IMAGE_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileBytes(out), fileBytes(err)};
}

class WorkImage : public WorkTreeImage {
 protected:
  // strip, restore and undo each refuse the image at path, and leave nothing behind.
  void expectRefusedForWriting(const std::string& path, const std::string& reason, bool asNobody) {
    for (const std::vector<std::string>& command : {std::vector<std::string>{"strip", batch, path, "C:\\Work"},
                                                    {"restore", batch, path, "C:\\Work"},
                                                    {"undo", path}}) {
      const ToolRun run = runProgram(command, asNobody);

      EXPECT_EQ(run.status, 1) << command[0];
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err,
                "tarvex-image: " + path + ": cannot be opened for writing: " + reason + "; nothing was changed\n");
    }
    const std::vector<fs::path> left(fs::directory_iterator(fs::path(path).parent_path()), {});
    EXPECT_EQ(left.size(), 3u) << "only the image, its batch file and the files mtools took were there";
    EXPECT_FALSE(fs::exists(path + ".tarvex-undo.partial"));
    EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
    EXPECT_TRUE(imageBytes(image) == before);
  }
};

TEST_F(WorkImage, AReadOnlyImageIsRefusedBeforeAnythingIsPlanned) {
  fs::permissions(image, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root may write a read-only file: the commands run as another user then.
  expectRefusedForWriting(image, "it is read-only to this user (Permission denied)", isRoot());
}

TEST_F(WorkImage, AnImmutableImageIsRefusedBeforeAnythingIsPlanned) {
  if (!isRoot() || !succeeds("chattr +i " + shellQuoted(image))) {
    GTEST_SKIP() << "needs root and a file system with immutable files (chattr +i) for the image";
  }
  const AtEnd makeMutableAgain([&] { succeeds("chattr -i " + shellQuoted(image)); });
  expectRefusedForWriting(image, "it is immutable (chattr +i; 'chattr -i' lifts that)", false);
}

TEST_F(WorkImage, AnImageOnAReadOnlyFileSystemIsRefusedBeforeAnythingIsPlanned) {
  const fs::path readOnly = scratch.Path().string() + "-read-only";
  fs::create_directories(readOnly);
  if (!isRoot() || !succeeds("mount --bind " + shellQuoted(scratch.Path()) + " " + shellQuoted(readOnly)) ||
      !succeeds("mount -o remount,bind,ro " + shellQuoted(readOnly))) {
    succeeds("umount " + shellQuoted(readOnly));
    fs::remove(readOnly);
    GTEST_SKIP() << "needs root to mount the image's folder read-only (mount --bind, then -o remount,bind,ro)";
  }
  const AtEnd unmount([&] {
    succeeds("umount " + shellQuoted(readOnly));
    fs::remove(readOnly);
  });
  const std::string path = (readOnly / "disk.img").string();
  batch = (readOnly / "LFNRENEW.BAT").string();
  expectRefusedForWriting(path, "it is on a file system mounted read-only (Read-only file system)", false);
}

// A folder of 300 long names and the same tree with short names only, whose
// restore grows that folder into clusters the image file keeps no blocks
// for: a sparse image, as mkfs.fat makes it.
class SparseImage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    built = new ScratchFolder;
    std::vector<TreeEntry> tree;
    for (const TreeEntry& entry : richTree()) {
      if (entry.path == "/Work" || entry.path.starts_with("/Work/Many")) tree.push_back(entry);
    }
    FatImage original(built->Path() / "original.img", 12);
    buildTree(original, tree);
    FatImage copy(built->Path() / "copy.img", 12);
    buildShortNameCopy(copy, original, tree);
    ASSERT_EQ(tarvexImage({"scan", original.Path().string(), "C:\\Work", "-o", batch()}).status, 0);
  }
  static void TearDownTestSuite() { delete built; }

  static std::string batch() { return (built->Path() / "LFNRENEW.BAT").string(); }

  // The short-name copy at path, its holes kept.
  static void copyTo(const fs::path& path) {
    runTool({"cp", "--sparse=always", (built->Path() / "copy.img").string(), path.string()});
  }

  static ScratchFolder* built;
  ScratchFolder scratch;
};

ScratchFolder* SparseImage::built = nullptr;

// Undo puts back the bytes and the holes: where restore wrote into a hole,
// the file system gets its blocks back.
TEST_F(SparseImage, UndoKeepsItsHoles) {
  const fs::path image = scratch.Path() / "sparse.img";
  copyTo(image);
  const std::string before = imageBytes(image);
  const std::uintmax_t allocated = allocatedBytes(image);
  ASSERT_LT(allocated, before.size()) << "the image has no holes here";
  const std::string undoFile = image.string() + ".tarvex-undo";

  // Stopped once restore has written into a hole.
  ASSERT_EQ(
      runStoppedWhen(
          [&](int) { return fs::exists(undoFile) && allocatedBytes(image) > allocated; },
          [&](const AfterWrite& afterWrite) {
            std::ostringstream ignored;
            return runRestore(
                {.batchFile = batch(), .image = image.string(), .start = "C:\\Work", .afterEachWrite = afterWrite},
                ignored, ignored);
          }),
      stoppedStatus);
  const ToolRun undo = tarvexImage({"undo", image.string()});

  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_TRUE(imageBytes(image) == before);
  EXPECT_EQ(allocatedBytes(image), allocated);
}

// A sparse image on a full file system: restore's first write into a hole
// fails. Only what it wrote before is put back, the holes stay, and the
// image is free for the next command.
TEST_F(SparseImage, OnAFullFileSystemRestoreFailsAndPutsBackWhatItWrote) {
  const fs::path full = scratch.Path() / "full";
  fs::create_directories(full);
  if (!isRoot() || !succeeds("mount -t tmpfs -o size=1m tmpfs " + shellQuoted(full))) {
    GTEST_SKIP() << "needs root to mount a small memory file system (mount -t tmpfs -o size=1m)";
  }
  const AtEnd unmount([&] { succeeds("umount " + shellQuoted(full)); });
  const fs::path image = full / "sparse.img";
  copyTo(image);
  {
    std::ofstream filler(full / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  const std::string before = imageBytes(image);
  const std::uintmax_t allocated = allocatedBytes(image);
  const std::string undoFile = (scratch.Path() / "restore.tarvex-undo").string();

  const ToolRun restore = tarvexImage({"restore", batch(), image.string(), "C:\\Work", "--undo-file", undoFile});
  const ToolRun scan = tarvexImage({"scan", image.string(), "C:\\Work", "-o", (scratch.Path() / "OUT.BAT").string()});

  EXPECT_EQ(restore.status, 1);
  EXPECT_NE(restore.err.find("No space left on device"), std::string::npos) << restore.err;
  EXPECT_TRUE(restore.err.ends_with("tarvex-image: " + image.string() + " is as it was: nothing changed\n"))
      << restore.err;
  EXPECT_EQ(scan.status, 0) << scan.err;
  EXPECT_TRUE(imageBytes(image) == before);
  EXPECT_EQ(allocatedBytes(image), allocated);
  EXPECT_FALSE(fs::exists(undoFile));
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
}

// Block devices, through loop devices (root only): the undo file of a
// device lies in the state folder, named by the device, and undo against
// another image behind the same device writes nothing.
class LoopDevice : public testing::Test {
 protected:
  ~LoopDevice() override { detach(); }

  // Attaches image to the loop device of this test, the first free one the first time.
  bool attach(const fs::path& image) {
    if (device.empty()) {
      device = commandOutput("losetup -f --show " + shellQuoted(image));
      if (!device.empty()) device.pop_back();
      attached = !device.empty();
    } else {
      attached = succeeds("losetup " + device + " " + shellQuoted(image));
    }
    return attached;
  }
  // Only while it is this test's: another program may have taken the device meanwhile.
  void detach() {
    if (attached) succeeds("losetup -d " + device);
    attached = false;
  }

  ScratchFolder scratch;
  std::string device;
  bool attached = false;
};

TEST_F(LoopDevice, UndoRefusesAnotherImageBehindTheSameDevice) {
  FatImage first(scratch.Path() / "first.img", 12);
  buildWorkTree(first);
  FatImage second(scratch.Path() / "second.img", 12);
  buildWorkTree(second);
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", first.Path().string(), "C:\\Work", "-o", batch}).status, 0);
  const std::string before = imageBytes(first.Path());
  const std::string secondBytes = imageBytes(second.Path());
  if (!isRoot() || !attach(first.Path())) GTEST_SKIP() << "needs root and a free loop device (losetup -f)";
  struct stat status {};
  ASSERT_EQ(stat(device.c_str(), &status), 0);
  const std::string key =
      "block-" + std::to_string(major(status.st_rdev)) + "-" + std::to_string(minor(status.st_rdev));
  const std::string undoFile = (programStateFolder() / (key + ".tarvex-undo")).string();

  int afterCommit = 0;
  ASSERT_EQ(
      runStoppedWhen([&](int) { return fs::exists(undoFile) && afterCommit++ == 1; },
                     [&](const AfterWrite& afterWrite) {
                       std::ostringstream ignored;
                       return runStrip(
                           {.batchFile = batch, .image = device, .start = "C:\\Work", .afterEachWrite = afterWrite},
                           ignored, ignored);
                     }),
      stoppedStatus);
  EXPECT_EQ(stateFolderHolds(), (std::vector<std::string>{key + ".tarvex-undo", key + ".undo-location"}));
  EXPECT_FALSE(fs::exists(device + ".tarvex-undo"));
  detach();
  if (!attach(second.Path())) GTEST_SKIP() << "the loop device was taken by another program meanwhile";

  const std::string refusal = "tarvex-image: " + device + " is not the disk that " + undoFile +
                              " was written for: its boot sector is not that of the disk the change was made on\n";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"undo", device}, {"undo", "--force", device}}) {
    const ToolRun undo = tarvexImage(command);
    EXPECT_EQ(undo.status, 1);
    EXPECT_EQ(undo.err, refusal +
                            "tarvex-image: undo wrote nothing, and --force does not change that: put back the "
                            "disk the change was made on\n");
  }
  const ToolRun scan = tarvexImage({"scan", device, "C:\\Work", "-o", (scratch.Path() / "OUT.BAT").string()});
  EXPECT_EQ(scan.err, refusal + "tarvex-image: " + undoFile +
                          " holds a strip that did not finish on another disk: put "
                          "that disk back and run 'tarvex-image undo " +
                          device + "', or remove the file if that disk is gone\n");
  {
    // Held by another program for itself, the device is busy.
    const int held = open(device.c_str(), O_RDONLY | O_EXCL);
    const ToolRun strip = tarvexImage({"strip", batch, device, "C:\\Work"});
    close(held);
    EXPECT_EQ(strip.err, "tarvex-image: " + device +
                             ": cannot be opened for writing: it is busy: mounted, or held by "
                             "another program for itself (Device or resource busy); nothing "
                             "was changed\n");
  }
  detach();
  EXPECT_TRUE(imageBytes(second.Path()) == secondBytes);
  if (!attach(first.Path())) GTEST_SKIP() << "the loop device was taken by another program meanwhile";

  const ToolRun undo = tarvexImage({"undo", device});
  detach();

  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_TRUE(imageBytes(first.Path()) == before);
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
}

}  // namespace

// A loop device over a partitioned disk is read and changed as the disk
// file is: its table, its letters, strip and restore on one of its volumes.
// While one of its partitions is mounted, a command that changes it refuses it.
TEST_F(LoopDevice, OverAPartitionedDiskWorksAsTheFileAndNotWhileMounted) {
  const fs::path disk = scratch.Path() / "disk.img";
  makePartitionedDisk(disk, 131072,
                      "label: dos\nunit: sectors\nstart=2048, size=40960, type=6\nstart=43008, size=81920, type=c\n");
  { FatImage c(disk, 16, 2048, 40960, "DRIVE_C"); }
  FatImage d(disk, 32, 43008, 81920, "DRIVE_D");
  buildWorkTree(d);
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", disk.string(), "D:\\Work", "-o", batch}).status, 0);
  const ToolRun fileList = tarvexImage({"list", disk.string()});
  const std::string before = imageBytes(disk);
  if (!isRoot()) GTEST_SKIP() << "needs root and a free loop device (losetup -f)";
  device = commandOutput("losetup -f --show -P " + shellQuoted(disk));
  if (device.empty()) GTEST_SKIP() << "no loop device could be made here (losetup -f -P)";
  device.pop_back();
  attached = true;

  const ToolRun list = tarvexImage({"list", device});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, device + fileList.out.substr(disk.string().size()));
  const std::string fromDevice = (scratch.Path() / "DEVICE.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", device, "D:\\Work", "-o", fromDevice}).status, 0);
  EXPECT_TRUE(fileBytes(fromDevice) == fileBytes(batch));
  for (const std::string command : {"strip", "restore"}) {
    const ToolRun run = tarvexImage({command, batch, device, "D:\\Work"});
    EXPECT_EQ(run.status, 0) << command << ": " << run.err;
  }

  const fs::path mountPoint = scratch.Path() / "c";
  fs::create_directories(mountPoint);
  if (!succeeds("mount -t vfat " + device + "p1 " + shellQuoted(mountPoint))) {
    detach();
    EXPECT_TRUE(imageBytes(disk) == before);
    GTEST_SKIP() << "the loop device's partition could not be mounted here";
  }
  const AtEnd unmount([&] { succeeds("umount " + shellQuoted(mountPoint)); });
  const ToolRun strip = tarvexImage({"strip", batch, device, "D:\\Work"});
  EXPECT_EQ(strip.status, 1);
  EXPECT_NE(strip.err.find("mounted"), std::string::npos) << strip.err;
  const ToolRun scan = tarvexImage({"scan", device, "D:\\Work", "-o", fromDevice});
  EXPECT_EQ(scan.status, 0) << scan.err;
  succeeds("umount " + shellQuoted(mountPoint));
  detach();
  EXPECT_TRUE(imageBytes(disk) == before);
}

// An image a QEMU program holds open (qemu-io here, as a running emulator
// would) is refused with the reason: by every command while QEMU may write
// it, by those that change it while QEMU only reads it.
TEST(QemuLocks, KeepTheCommandsOffAnImageInUse) {
  ScratchFolder scratch;
  FatImage fat(scratch.Path() / "disk.img", 12);
  buildWorkTree(fat);
  const std::string image = fat.Path().string();
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 0);
  const std::string before = imageBytes(image);
  const std::string inUse = "tarvex-image: " + image +
                            " is in use: another program holds it open with a lock of its own (a running emulator "
                            "such as QEMU, or qemu-nbd): stop it first\n";
  for (const bool readOnly : {false, true}) {
    // qemu-io holds the image until its standard input ends. Until it has taken it, undo is tried, which
    // finds no change to undo and writes nothing: strip, tried so, would change the image before QEMU holds it.
    FILE* qemu =
        popen(("qemu-io -f raw " + std::string(readOnly ? "-r " : "") + shellQuoted(image) + " >/dev/null 2>&1; true")
                  .c_str(),
              "w");
    ASSERT_NE(qemu, nullptr);
    const AtEnd close([&] { pclose(qemu); });
    for (int tries = 0; tries < 100 && tarvexImage({"undo", image}).err != inUse; ++tries) usleep(20000);
    const ToolRun strip = tarvexImage({"strip", batch, image, "C:\\Work"});
    EXPECT_EQ(strip.status, 1) << readOnly;
    EXPECT_EQ(strip.err, inUse) << readOnly;
    const ToolRun scan = tarvexImage({"scan", image, "C:\\Work", "-o", (scratch.Path() / "OUT.BAT").string()});
    EXPECT_EQ(scan.status, readOnly ? 0 : 1) << readOnly;
    EXPECT_EQ(scan.err, readOnly ? "" : inUse) << readOnly;
  }
  EXPECT_TRUE(imageBytes(image) == before);
}
