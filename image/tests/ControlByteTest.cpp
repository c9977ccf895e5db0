#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/tests/BatchText.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

// A control byte of START, of an excluded folder, of a batch file's line or
// of a name on the image, through every command that meets it: what the
// program says holds no control byte but the line ends, on either stream.
struct ControlByte {
  const char* name;
  char byte;
  const char* described;  // the byte as the image description writes it in a long name
};

// Where the byte is, and the command that meets it there. In the arguments
// START stands for the start folder, IMAGE for a fresh copy of the image,
// BATCH for the batch file scan wrote for it, FAILING for one whose line
// renames an entry to a name with the byte, FOLDER for a folder of short
// names on this machine, OUT for a batch file to write.
struct Meeting {
  const char* where;
  std::vector<std::string> arguments;
};

const std::vector<Meeting>& meetings() {
  static const std::vector<Meeting> table = {
      {"START", {"scan", "IMAGE", "C:\\Wo*rk", "-o", "OUT"}},
      {"START", {"check", "BATCH", "IMAGE", "C:\\Wo*rk"}},
      {"START", {"check", "BATCH", "IMAGE", "C:\\Wo*rk", "--complete"}},
      {"START", {"strip", "BATCH", "IMAGE", "C:\\Wo*rk"}},
      {"START", {"restore", "BATCH", "IMAGE", "C:\\Wo*rk"}},
      {"START", {"restore", "BATCH", "IMAGE", "C:\\Wo*rk", "--dry-run"}},
      {"excluded folder", {"scan", "IMAGE", "START", "--exclude", "C:\\Work\\Odd*", "-o", "OUT"}},
      {"failing line", {"check", "FAILING", "IMAGE", "START"}},
      {"failing line", {"check", "FAILING", "--dir", "FOLDER"}},
      {"failing line", {"check", "FAILING", "IMAGE", "START", "--complete"}},
      {"failing line", {"strip", "FAILING", "IMAGE", "START"}},
      {"failing line", {"restore", "FAILING", "IMAGE", "START"}},
      {"failing line", {"restore", "FAILING", "IMAGE", "START", "--dry-run"}},
      {"name on the image", {"scan", "IMAGE", "START", "-o", "OUT"}},
      {"name on the image", {"check", "BATCH", "IMAGE", "START"}},
      {"name on the image", {"check", "BATCH", "IMAGE", "START", "--complete"}},
      {"name on the image", {"strip", "BATCH", "IMAGE", "START"}},
      {"name on the image", {"restore", "BATCH", "IMAGE", "START", "--dry-run"}},
      {"name on the image", {"restore", "BATCH", "IMAGE", "START"}},
      {"name on the image", {"undo", "IMAGE"}},
  };
  return table;
}

// The first control byte other than a line end in text, shown; empty when none.
std::string rawControlByte(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') return "byte " + std::to_string(c);
  }
  return {};
}

class ControlBytes : public testing::TestWithParam<ControlByte> {};

TEST_P(ControlBytes, NeverReachTheTerminalRaw) {
  const char byte = GetParam().byte;
  ScratchFolder scratch(memoryFolder());
  // \Work holds a file and a folder whose long names hold the byte, beside ones a DOS box can take.
  const std::string described = GetParam().described;
  const std::string image = describedImage("odd",
                                           "folder work in / short=\"WORK\"\n"
                                           "file plain in work short=\"PLAINL~1.TXT\" long=\"Plain long name.txt\"\n"
                                           "file odd in work short=\"ODDNAM~1.TXT\" long=\"Odd" +
                                               described +
                                               "name.txt\"\n"
                                               "folder oddfolder in work short=\"ODDFOL~1\" long=\"Odd" +
                                               described + "folder\"\n",
                                           scratch.Path());
  const std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  ASSERT_EQ(tarvexImage({"scan", image, "C:\\Work", "-o", batch}).status, 1);
  const std::string failing = (scratch.Path() / "FAILING.BAT").string();
  writeBatch(failing,
             {"echo Entering folder C:\\Work\\", "ren \"PLAINL~1.TXT\" \"LFN00000\"",
              std::string("ren \"LFN00000\" \"Plain") + byte + "name.txt\"", "echo Leaving folder C:\\Work\\"},
             "1");
  const std::filesystem::path folder = scratch.Path() / "short";
  std::filesystem::create_directory(folder);
  std::ofstream{folder / "PLAINL~1.TXT"};

  std::vector<std::string> problems;
  for (const Meeting& meeting : meetings()) {
    const std::string copy = (scratch.Path() / "copy.img").string();
    std::filesystem::copy_file(image, copy, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> arguments;
    for (std::string argument : meeting.arguments) {
      if (argument == "IMAGE") argument = copy;
      if (argument == "BATCH") argument = batch;
      if (argument == "FAILING") argument = failing;
      if (argument == "FOLDER") argument = folder.string();
      if (argument == "OUT") argument = (scratch.Path() / "OUT.BAT").string();
      if (argument == "START") argument = "C:\\Work";
      for (char& c : argument) c = c == '*' ? byte : c;
      arguments.push_back(argument);
    }
    const ToolRun run = tarvexImage(arguments);
    const std::string row = meeting.arguments.front() + " (" + meeting.where + ")";
    if (const std::string found = rawControlByte(run.out); !found.empty()) {
      problems.push_back(row + ": standard output holds " + found + ": " + run.out);
    }
    if (const std::string found = rawControlByte(run.err); !found.empty()) {
      problems.push_back(row + ": standard error holds " + found + ": " + run.err);
    }
    if (run.out.empty() && run.err.empty()) problems.push_back(row + ": said nothing");
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Bytes, ControlBytes,
                         testing::Values(ControlByte{"Escape", '\x1B', "\\u001b"},
                                         ControlByte{"CarriageReturn", '\r', "\\r"},
                                         ControlByte{"Bell", '\x07', "\\u0007"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
