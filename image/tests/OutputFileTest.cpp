#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/tests/BatchText.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// The worked example's image, and the folder the batch files go to.
class OutputFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    images = new ScratchFolder;
    FatImage work(images->Path() / "work.img", 12);
    buildWorkTree(work);
  }
  static void TearDownTestSuite() { delete images; }

  static std::string image(const std::string& name) {
    return name == "work" ? (images->Path() / "work.img").string() : hostileImage(name);
  }

  ToolRun scanTo(const std::string& output) {
    return tarvexImage({"scan", image("work"), "C:\\Work", "--exclude", "C:\\Work\\TEMP", "--debug", "-o", output});
  }

  // What the folder holds besides the files named.
  std::vector<std::string> folderHolds() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static ScratchFolder* images;
  ScratchFolder out;
};

ScratchFolder* OutputFile::images = nullptr;

TEST_F(OutputFile, AFolderALinkOrADeviceIsNotWrittenOver) {
  const fs::path folder = out.Path() / "LFNRENEW.BAT";
  fs::create_directory(folder);
  const fs::path target = out.Path() / "target.txt";
  std::ofstream(target) << "the link's target";
  const fs::path link = out.Path() / "link.bat";
  fs::create_symlink(target, link);
  const std::string linkProblem = "it is not a plain file (a link, a device); for standard output give -o -";
  for (const auto& [output, problem] :
       std::vector<std::pair<std::string, std::string>>{{folder.string(), "it is a folder"},
                                                        {link.string(), linkProblem},
                                                        {"/dev/stdout", linkProblem},
                                                        {"/dev/null", linkProblem}}) {
    const ToolRun run = scanTo(output);
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_EQ(run.err, "tarvex-image: cannot write " + output + ": " + problem + "\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fileBytes(target), "the link's target");
  EXPECT_EQ(folderHolds(), (std::vector<std::string>{"LFNRENEW.BAT", "link.bat", "target.txt"}));
}

TEST_F(OutputFile, AReadOnlyEarlierFileIsReplacedAsAnyOtherIs) {
  const fs::path output = out.Path() / "LFNRENEW.BAT";
  std::ofstream(output) << "an earlier batch file";
  fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const ToolRun run = scanTo(output.string());

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fileBytes(output), workedExampleBatch());
  EXPECT_EQ(folderHolds(), std::vector<std::string>{"LFNRENEW.BAT"});
}

TEST_F(OutputFile, AScanThatFailsLeavesTheEarlierFileAsItWas) {
  const fs::path output = out.Path() / "LFNRENEW.BAT";
  std::ofstream(output) << "an earlier batch file";

  const ToolRun run = tarvexImage({"scan", image("work"), "C:\\Missing", "-o", output.string()});

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(fileBytes(output), "an earlier batch file");
  EXPECT_EQ(folderHolds(), std::vector<std::string>{"LFNRENEW.BAT"});
}

TEST_F(OutputFile, DashIsStandardOutputWithTheSameBytes) {
  const ToolRun run = scanTo("-");

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, workedExampleBatch());
  EXPECT_EQ(run.err,
            "Wrote the batch file to standard output: 4 long filename(s) to restore in C:\\Work\\\n"
            "Copy it into C:\\Work\\ on that disk and run it there, in a Windows DOS box.\n");
}

TEST_F(OutputFile, ANameOfAnyBytesOnThisMachineIsOnlyAFileName) {
  const std::string name = "a \"quoted\" | piped\nname.bat";
  const ToolRun run = scanTo((out.Path() / name).string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fileBytes(out.Path() / name), workedExampleBatch());
  EXPECT_EQ(folderHolds(), std::vector<std::string>{name});
}

// tarvex-image as a process of its own.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(TARVEX_IMAGE_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  void signal(int number) const { kill(pid, number); }
  // Whether it has ended; its status is then kept for wait().
  bool ended() {
    if (!done) done = waitpid(pid, &status, WNOHANG) == pid;
    return done;
  }
  // Its exit status; -1 when a signal ended it.
  int wait() {
    if (!done) waitpid(pid, &status, 0);
    done = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid = -1;
  int status = 0;
  bool done = false;
};

TEST_F(OutputFile, TwoScansToOneFileAtOnceEachWriteAWholeFile) {
  const std::string output = (out.Path() / "LFNRENEW.BAT").string();
  const std::vector<std::string> arguments = {"scan", image("manynames"), "C:\\Many", "-o", output};
  const ToolRun alone =
      tarvexImage({"scan", image("manynames"), "C:\\Many", "-o", (images->Path() / "alone.bat").string()});
  ASSERT_EQ(alone.status, 0);

  Program first(arguments);
  Program second(arguments);

  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(second.wait(), 0);
  EXPECT_EQ(fileBytes(output), fileBytes(images->Path() / "alone.bat"));
  EXPECT_EQ(folderHolds(), std::vector<std::string>{"LFNRENEW.BAT"});
}

TEST_F(OutputFile, InterruptedOrTerminatedTheScanRemovesItsFileAndKeepsTheEarlierOne) {
  for (const int number : {SIGINT, SIGTERM}) {
    const fs::path output = out.Path() / "LFNRENEW.BAT";
    // A scan can end between the sight of its file and the signal: it is then run again.
    bool signalled = false;
    for (int attempt = 0; attempt < 100 && !signalled; ++attempt) {
      std::ofstream(output) << "an earlier batch file";
      Program scan({"scan", image("manynames"), "C:\\Many", "-o", output.string()});
      // Its file is made before the walk begins, and stays until it ends.
      while (folderHolds().size() < 2 && !scan.ended()) std::this_thread::yield();
      if (scan.ended()) continue;
      scan.signal(number);
      const int status = scan.wait();
      if (status == 0) continue;
      signalled = true;
      EXPECT_EQ(status, 128 + number);
      EXPECT_EQ(fileBytes(output), "an earlier batch file");
      EXPECT_EQ(folderHolds(), std::vector<std::string>{"LFNRENEW.BAT"});
    }
    EXPECT_TRUE(signalled) << "every scan ended before its signal came";
  }
}

}  // namespace
