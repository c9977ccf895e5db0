#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "image/StripCommand.h"
#include "image/io/DurableFile.h"
#include "image/io/ImageError.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// The worked example's tree, its batch file, and strip stopped on its way:
// what a person who kills strip, or loses the power, is left with.
class StoppedStrip : public WorkTreeImage {
 protected:
  EditCommand strip(const std::string& name) const {
    return [this, name](const AfterWrite& afterWrite) {
      std::ostringstream ignored;
      return runStrip({.batchFile = batch, .image = name, .start = "C:\\Work", .afterEachWrite = afterWrite}, ignored,
                      ignored);
    };
  }

  // Strip through name, stopped once its undo file is complete and imageWrites
  // sectors of the image are written (the first of them \Work's).
  void stopStrip(const std::string& name, int imageWrites = 1) const {
    const std::string undoFile = resolvedUndoFile(name);
    int afterCommit = 0;
    ASSERT_EQ(runStoppedWhen([&](int) { return fs::exists(undoFile) && afterCommit++ == imageWrites; }, strip(name)),
              stoppedStatus);
    ASSERT_TRUE(fs::exists(undoFile));
  }

  static std::string resolvedUndoFile(const std::string& name) { return fs::canonical(name).string() + ".tarvex-undo"; }

  std::string undoFile = image + ".tarvex-undo";
};

struct CopiedIn {
  const char* name;
  std::string contents;
  // What undo says after "tarvex-image: IMAGE: 1 sector of \Work was changed ...": IMAGE for the image.
  std::string refusal;
  bool forced;  // whether undo --force then puts the image back
};

class FileCopiedInAfterAStop : public StoppedStrip, public testing::WithParamInterface<CopiedIn> {};

// A file copied into \Work with mtools after strip was stopped is not lost
// to undo: it writes nothing. With the FAT as strip found it (an empty file
// takes no cluster) --force puts back the bytes from before strip.
TEST_P(FileCopiedInAfterAStop, SurvivesUndo) {
  stopStrip(image);
  fat.addFile("/Work", "Copied in.txt", GetParam().contents);
  const std::string copiedIn = imageBytes(image);
  std::string refusal = GetParam().refusal;
  for (std::size_t at; (at = refusal.find("IMAGE")) != std::string::npos;) refusal.replace(at, 5, image);
  for (std::size_t at; (at = refusal.find("UNDO")) != std::string::npos;) refusal.replace(at, 4, undoFile);
  const std::string changed =
      "tarvex-image: " + image + ": 1 sector of \\Work was changed after strip stopped: undo would destroy that\n";

  const ToolRun undo = tarvexImage({"undo", image});
  const ToolRun scan = tarvexImage({"scan", image, "C:\\Work", "-o", (scratch.Path() / "OUT.BAT").string()});

  EXPECT_EQ(undo.status, 1);
  EXPECT_EQ(undo.out, "");
  EXPECT_EQ(undo.err, changed + refusal);
  EXPECT_EQ(scan.status, 1);
  EXPECT_EQ(scan.err.substr(0, scan.err.find('\n') + 1),
            "tarvex-image: " + image + " has a change that did not finish (strip)\n");
  EXPECT_NE(scan.err.find(changed), std::string::npos) << scan.err;
  EXPECT_TRUE(imageBytes(image) == copiedIn);
  EXPECT_EQ(toolOutput({"mtype", "-i", image, "::/Work/Copied in.txt"}), GetParam().contents);

  const ToolRun forced = tarvexImage({"undo", "--force", image});

  EXPECT_EQ(forced.status, GetParam().forced ? 0 : 1) << forced.err;
  EXPECT_TRUE(imageBytes(image) == (GetParam().forced ? before : copiedIn));
  EXPECT_EQ(fs::exists(undoFile), !GetParam().forced);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileCopiedInAfterAStop,
    testing::Values(CopiedIn{"Empty", "",
                             "tarvex-image: undo wrote nothing; save what was changed there first, then 'tarvex-image "
                             "undo --force IMAGE' puts back the bytes from before strip\n",
                             true},
                    CopiedIn{"WithData", "keep me\n",
                             "tarvex-image: IMAGE: its FAT is not as strip found it either: files were written to it "
                             "after strip stopped, or it is a copy of that disk that went its own way\n"
                             "tarvex-image: undo wrote nothing, and --force does not change that; save what you need "
                             "from it, then remove UNDO to use it as it is now\n",
                             false}),
    [](const auto& info) { return info.param.name; });

// The other names of the image, as a second folder holds them.
class ImageByOtherNames : public StoppedStrip {
 protected:
  ImageByOtherNames() {
    fs::create_directories(elsewhere);
    fs::create_symlink(image, link);
    fs::create_hard_link(image, secondName);
  }

  std::vector<std::string> allNames() const {
    return {image, link, secondName, (scratch.Path() / "other" / ".." / "disk.img").string()};
  }

  fs::path elsewhere = scratch.Path() / "other";
  std::string link = (elsewhere / "link.img").string();
  std::string secondName = (elsewhere / "second.img").string();
};

// Made through a link or a second name of the file, a change that did not
// finish keeps every name of the image off it, and undo by any name finds it.
TEST_F(ImageByOtherNames, AreAllRefusedWhileAChangeIsUnfinished) {
  for (const std::string& changedThrough : {link, secondName}) {
    stopStrip(changedThrough);
    for (const std::string& name : allNames()) {
      const ToolRun check = tarvexImage({"check", batch, name, "C:\\Work"});
      const ToolRun strip = tarvexImage({"strip", batch, name, "C:\\Work"});

      const std::string refusal = "tarvex-image: " + name +
                                  " has a change that did not finish (strip); 'tarvex-image undo " + name +
                                  "' puts back its bytes as they were\n";
      EXPECT_EQ(check.err, refusal) << changedThrough;
      EXPECT_EQ(strip.err, refusal) << changedThrough;
    }
    const ToolRun undo = tarvexImage({"undo", allNames().back()});

    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_TRUE(imageBytes(image) == before);
    EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
    for (const std::string& name : allNames()) {
      EXPECT_EQ(tarvexImage({"undo", name}).out, name + " has no unfinished change to undo.\n");
    }
  }
}

// A bind mount of the file is one more name of it (root only: it mounts).
TEST_F(ImageByOtherNames, ABindMountOfTheFileIsRefusedToo) {
  const std::string bound = (elsewhere / "bound.img").string();
  std::ofstream{bound};
  if (geteuid() != 0 || system(("mount --bind '" + image + "' '" + bound + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "needs root to bind-mount the image (mount --bind)";
  }
  stopStrip(image);

  const ToolRun scan = tarvexImage({"scan", bound, "C:\\Work", "-o", (scratch.Path() / "OUT.BAT").string()});
  const ToolRun undo = tarvexImage({"undo", bound});
  runTool({"umount", bound});

  EXPECT_EQ(scan.err, "tarvex-image: " + bound + " has a change that did not finish (strip); 'tarvex-image undo " +
                          bound + "' puts back its bytes as they were\n");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_TRUE(imageBytes(image) == before);
}

// Another image under the image's name, whether a new file or the bytes of
// another disk written into the same file: undo writes nothing there, with
// --force or without, and does its work once the image is back.
TEST_F(StoppedStrip, UndoRefusesAnotherImageBehindTheSamePath) {
  FatImage other(scratch.Path() / "other.img", 12);
  buildWorkTree(other);
  const std::string otherBytes = imageBytes(other.Path());
  stopStrip(image);
  const std::string halfChanged = imageBytes(image);
  const auto refusal = [&](const std::string& why) {
    return "tarvex-image: " + image + " is not the disk that " + undoFile + " was written for: " + why +
           "\ntarvex-image: undo wrote nothing, and --force does not change that: put back the disk the change was "
           "made on\n";
  };
  const auto undoRefused = [&](const std::string& why) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"undo", image}, {"undo", "--force", image}}) {
      const ToolRun undo = tarvexImage(command);
      EXPECT_EQ(undo.status, 1);
      EXPECT_EQ(undo.err, refusal(why));
      EXPECT_TRUE(imageBytes(image) == otherBytes);
    }
  };

  fs::rename(image, scratch.Path() / "kept.img");
  fs::copy_file(other.Path(), image);
  undoRefused("it is another file than the one the change was made on");
  fs::rename(scratch.Path() / "kept.img", image);

  std::ofstream(image, std::ios::binary | std::ios::trunc) << otherBytes;
  undoRefused("its boot sector is not that of the disk the change was made on");
  std::ofstream(image, std::ios::binary | std::ios::trunc) << halfChanged;

  EXPECT_EQ(tarvexImage({"undo", image}).status, 0);
  EXPECT_TRUE(imageBytes(image) == before);
}

// A write of the image that fails (a bad sector, a full disk) after the
// first of strip's three: the sector written is put back, and no other.
TEST_F(StoppedStrip, AFailedWriteIsRolledBackByWritingOnlyWhatWasWritten) {
  int afterCommit = 0;
  int rollbackCalls = 0;  // until the undo file is gone: each write, the flush, the removal
  bool failed = false;
  std::ostringstream out;
  std::ostringstream err;

  const int status = runStrip({.batchFile = batch,
                               .image = image,
                               .start = "C:\\Work",
                               .afterEachWrite =
                                   [&] {
                                     if (failed) {
                                       if (fs::exists(undoFile)) ++rollbackCalls;
                                       return;
                                     }
                                     if (!fs::exists(undoFile) || afterCommit++ < 1) return;
                                     failed = true;
                                     throw ImageError(image, "cannot write 512 bytes: Input/output error");
                                   }},
                              out, err);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "tarvex-image: " + image + ": cannot write 512 bytes: Input/output error\ntarvex-image: " +
                           image + " is as it was: nothing changed\n");
  EXPECT_EQ(rollbackCalls, 2) << "one sector written back, then the flush";
  EXPECT_TRUE(imageBytes(image) == before);
  EXPECT_FALSE(fs::exists(undoFile));
  EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
}

// Another run holds the image while it plans or writes a change: its undo
// file and its unfinished one are its own, and no command touches them or
// the image. The lock comes first, the look for an undo file after it.
TEST_F(StoppedStrip, AnImageAnotherRunHoldsIsLeftAlone) {
  stopStrip(image);
  std::ofstream(undoFile + ".partial") << "being written";
  const std::string halfChanged = imageBytes(image);
  const std::vector<std::string> notes = stateFolderHolds();
  {
    DurableFile otherRun(image, DurableFile::Mode::update);
    ASSERT_TRUE(otherRun.lockForThisProgram(false));
    const std::string output = (scratch.Path() / "OUT.BAT").string();
    for (const std::vector<std::string>& command : {std::vector<std::string>{"undo", image},
                                                    {"strip", batch, image, "C:\\Work"},
                                                    {"scan", image, "C:\\Work", "-o", output},
                                                    {"check", batch, image, "C:\\Work", "--complete"}}) {
      const ToolRun refused = tarvexImage(command);

      EXPECT_EQ(refused.status, 1) << command[0];
      EXPECT_EQ(refused.err, "tarvex-image: " + image + " is being changed by another run of tarvex-image\n");
    }
    EXPECT_EQ(fileBytes(undoFile + ".partial"), "being written");
    EXPECT_EQ(stateFolderHolds(), notes);
    EXPECT_TRUE(imageBytes(image) == halfChanged);
  }

  EXPECT_EQ(tarvexImage({"undo", image}).status, 0);
  EXPECT_TRUE(imageBytes(image) == before);
}

// The undo file of a planning step that was stopped (killed, or the power
// lost) before it was complete, and the note that finds it, are removed by
// the next command, whichever it is.
TEST_F(StoppedStrip, AnUnfinishedUndoFileIsRemovedByTheNextCommand) {
  const std::string partial = undoFile + ".partial";
  for (const std::vector<std::string>& next : {std::vector<std::string>{"undo", image},
                                               {"scan", image, "C:\\Work", "-o", (scratch.Path() / "OUT.BAT").string()},
                                               {"check", batch, image, "C:\\Work"}}) {
    ASSERT_EQ(runStoppedWhen([&](int) { return fs::exists(partial) && fs::file_size(partial) > 0; }, strip(image)),
              stoppedStatus);
    ASSERT_NE(stateFolderHolds(), std::vector<std::string>{});

    const ToolRun run = tarvexImage(next);

    EXPECT_EQ(run.status, 0) << next[0] << ": " << run.err;
    EXPECT_FALSE(fs::exists(partial)) << next[0];
    EXPECT_FALSE(fs::exists(undoFile)) << next[0];
    EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{}) << next[0];
    EXPECT_TRUE(imageBytes(image) == before);
  }
}

// Ctrl+C or a TERM while strip plans removes its unfinished undo file, and
// the note, at once.
TEST_F(StoppedStrip, AStopSignalWhilePlanningRemovesTheUnfinishedUndoFile) {
  const std::string partial = undoFile + ".partial";
  for (const int number : {SIGINT, SIGTERM}) {
    const pid_t child = fork();
    if (child == 0) {
      strip(image)([&] {
        if (fs::exists(partial) && fs::file_size(partial) > 0) raise(number);
      });
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status;
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_EQ(stateFolderHolds(), std::vector<std::string>{});
    EXPECT_TRUE(imageBytes(image) == before);
  }
}

}  // namespace
