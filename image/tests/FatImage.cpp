#include "image/tests/FatImage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace {

std::string mtoolsPath(const std::string& folder) { return "::" + folder; }

}  // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& under) {
  static std::atomic<int> counter{0};
  path = under / ("tarvex-image-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

namespace {

// Runs the program; its standard output goes to output when that is not null.
int spawn(const std::vector<std::string>& arguments, std::string* output) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (output && pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    setenv("MTOOLS_SKIP_CHECK", "1", 1);
    if (output) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (output) {
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void runTool(const std::vector<std::string>& arguments) {
  ASSERT_EQ(spawn(arguments, nullptr), 0) << arguments.front() << " failed";
}

std::string toolOutput(const std::vector<std::string>& arguments) {
  std::string output;
  EXPECT_EQ(spawn(arguments, &output), 0) << arguments.front() << " failed";
  return output;
}

std::vector<std::pair<std::string, std::string>> mtoolsListing(const std::filesystem::path& image,
                                                               const std::string& folder) {
  const std::string listing = toolOutput({"mdir", "-a", "-i", image.string(), mtoolsPath(folder)});
  std::vector<std::pair<std::string, std::string>> entries;
  std::size_t from = 0;
  while (from < listing.size()) {
    std::size_t end = listing.find('\n', from);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(from, end - from);
    from = end + 1;
    // "LONGFI~1 TXT         0 2026-12-16   2:01  Long file name 0001.txt"
    const std::size_t time = line.find(':', 30);
    if (line.size() < 13 || line[8] != ' ' || time == std::string::npos || line.starts_with(" ")) continue;
    const std::string base = trimmedRight(line.substr(0, 8));
    const std::string extension = trimmedRight(line.substr(9, 3));
    if (base == "." || base == "..") continue;
    const std::string longName = line.size() > time + 5 ? line.substr(time + 5) : "";
    entries.emplace_back(extension.empty() ? base : base + "." + extension, longName);
  }
  return entries;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

FatImage::FatImage(const std::filesystem::path& path, int fatBits) : path(path), staging(path.string() + ".files") {
  const std::string kilobytes = fatBits == 12 ? "1440" : fatBits == 16 ? "20480" : "40960";
  std::vector<std::string> mkfs = {"mkfs.fat", "-C", "-F", std::to_string(fatBits)};
  if (fatBits == 32) mkfs.insert(mkfs.end(), {"-s", "1"});
  mkfs.insert(mkfs.end(), {path.string(), kilobytes});
  std::filesystem::remove(path);
  runTool(mkfs);
  std::filesystem::create_directories(staging);
}

FatImage::FatImage(const std::filesystem::path& disk, int fatBits, std::uint64_t firstSector, std::uint64_t sectors,
                   const std::string& label)
    : path(disk.string() + "@@" + std::to_string(firstSector * 512)), staging(path.string() + ".files") {
  std::vector<std::string> mkfs = {"mkfs.fat", "-F", std::to_string(fatBits), "--offset", std::to_string(firstSector),
                                   "-n",       label};
  if (fatBits == 32) mkfs.insert(mkfs.end(), {"-s", "1"});
  mkfs.insert(mkfs.end(), {disk.string(), std::to_string(sectors / 2)});
  runTool(mkfs);
  std::filesystem::create_directories(staging);
}

void makePartitionedDisk(const std::filesystem::path& disk, std::uint64_t sectors, const std::string& script) {
  std::filesystem::remove(disk);
  std::ofstream{disk};
  std::filesystem::resize_file(disk, sectors * 512);
  const std::filesystem::path scriptFile = disk.string() + ".sfdisk";
  std::ofstream(scriptFile) << script;
  runTool({"sh", "-c", "sfdisk --quiet \"$0\" < \"$1\"", disk.string(), scriptFile.string()});
  std::filesystem::remove(scriptFile);
}

void FatImage::makeFolder(const std::string& folder) { runTool({"mmd", "-i", path.string(), mtoolsPath(folder)}); }

void FatImage::addFiles(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> command = {"mcopy", "-i", path.string()};
  for (const std::string& name : names) {
    const std::filesystem::path file = staging / name;
    std::ofstream{file};
    command.push_back(file.string());
  }
  command.push_back(mtoolsPath(folder) + "/");
  runTool(command);
}

void FatImage::addFile(const std::string& folder, const std::string& name, const std::string& contents) {
  const std::filesystem::path file = staging / name;
  std::ofstream(file, std::ios::binary) << contents;
  runTool({"mcopy", "-i", path.string(), file.string(), mtoolsPath(folder) + "/"});
}

void FatImage::setAttributes(const std::string& entry, const std::vector<std::string>& flags) {
  std::vector<std::string> command = {"mattrib", "-i", path.string()};
  command.insert(command.end(), flags.begin(), flags.end());
  command.push_back(mtoolsPath(entry));
  runTool(command);
}
