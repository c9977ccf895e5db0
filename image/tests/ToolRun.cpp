#include "image/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/NameRule.h"
#include "image/CommandLine.h"
#include "image/batch/BatchReader.h"
#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"

namespace {

// The program keeps the notes of its undo files in the user's state folder:
// here one of the test program's own.
class StateFolder : public testing::Environment {
 public:
  void SetUp() override {
    scratch = std::make_unique<ScratchFolder>(memoryFolder());
    setenv("XDG_STATE_HOME", scratch->Path().c_str(), 1);
  }
  void TearDown() override { scratch.reset(); }

  static std::unique_ptr<ScratchFolder> scratch;
};

std::unique_ptr<ScratchFolder> StateFolder::scratch;
[[maybe_unused]] testing::Environment* const stateFolder = testing::AddGlobalTestEnvironment(new StateFolder);

std::string outputOf(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "-o") return arguments[i + 1];
  }
  return "LFNRENEW.BAT";
}

// Each "\"-separated part of path, which must be a name a DOS box can hold.
void checkNames(const std::string& path, const BatchLine& line, std::vector<std::string>& problems) {
  for (std::size_t from = 0; from < path.size();) {
    std::size_t to = path.find('\\', from);
    if (to == std::string::npos) to = path.size();
    if (!restorableName(path.substr(from, to - from))) {
      problems.push_back("line " + std::to_string(line.number) + " names " + printableName(path));
    }
    from = to + 1;
  }
}

}  // namespace

std::vector<std::string> scanOutputProblems(const std::string& output, const ToolRun& run) {
  std::vector<std::string> problems;
  const std::filesystem::path target(output);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (output != "-" && std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("." + target.filename().string() + ".")) {
        problems.push_back("temporary file left: " + entry.path().string());
      }
    }
  }
  if ((run.out + run.err).find("Wrote ") == std::string::npos) return problems;
  try {
    const BatchScript script = parseBatchScript(output == "-" ? run.out : fileBytes(output));
    for (const BatchLine& line : script.body) {
      if (line.kind == BatchLine::Kind::ren || line.kind == BatchLine::Kind::attrib)
        checkNames(line.path, line, problems);
      if (line.kind == BatchLine::Kind::ren) checkNames(line.target, line, problems);
    }
  } catch (const BatchFormatError& error) {
    problems.push_back("line " + std::to_string(error.line) + " is not ours: " + error.what());
  }
  return problems;
}

ToolRun tarvexImage(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCommandLine(arguments, out, err, false);
  const ToolRun run{status, out.str(), err.str()};
  if (!arguments.empty() && arguments.front() == "scan") {
    EXPECT_EQ(scanOutputProblems(outputOf(arguments), run), std::vector<std::string>{}) << run.err;
  }
  return run;
}

std::filesystem::path programStateFolder() { return StateFolder::scratch->Path() / "tarvex-image"; }

std::vector<std::string> stateFolderHolds() {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(programStateFolder(), ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
