#include "image/tests/EditFixtures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/tests/BatchText.h"

namespace {

std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string threeDigits(int number) {
  const std::string digits = std::to_string(number);
  return std::string(3 - digits.size(), '0') + digits;
}

// Output and exit status of a shell command line.
std::pair<std::string, int> shellOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  return {output, pclose(pipe)};
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::filesystem::path memoryFolder() {
  constexpr std::uintmax_t room = 512 * 1024 * 1024;
  std::error_code error;
  const bool roomy =
      std::filesystem::is_directory("/dev/shm", error) && std::filesystem::space("/dev/shm", error).available >= room;
  return roomy && !error ? "/dev/shm" : std::filesystem::temp_directory_path();
}

std::vector<TreeEntry> richTree() {
  const std::string longName =
      "A file name of more than one hundred characters, to see that every one of its many slots comes back.txt";
  std::vector<TreeEntry> tree = {
      {"/Work", true},
      {"/Work/LFNRENEW.BAT"},
      {"/Work/Project notes.txt", false, {"+h"}, "Notes of the project.\r\n"},
      {"/Work/Readme.txt", false, {}, "Read me first.\r\n"},
      {"/Work/Salt & Pepper.txt"},
      {"/Work/100% sure.txt"},
      {"/Work/a^b c.txt"},
      {"/Work/name.with.dots.txt"},
      {"/Work/two  spaces.doc", false, {"+s"}},
      {"/Work/Read only notes.txt", false, {"+r"}, "Not to be changed.\r\n"},
      {"/Work/" + longName, false, {}, "Long.\r\n"},
      {"/Work/Old reports", true},
      {"/Work/Old reports/Summary 1998.doc", false, {"+h", "+s"}, "Summary.\r\n"},
      {"/Work/Hidden folder", true, {"+h"}},
      {"/Work/Hidden folder/Secret plans.txt"},
      {"/Work/System folder", true, {"+s"}},
      {"/Work/Read only folder", true, {"+r"}},
      {"/Work/Read only folder/Kept file.txt"},
      {"/Work/Docs", true},
      {"/Work/Docs/Level one", true},
      {"/Work/Docs/Level one/Level two", true},
      {"/Work/Docs/Level one/Level two/Deep file.txt", false, {}, "Deep.\r\n"},
      {"/Work/A folder whose name is longer than one hundred characters, so that its entry has eight long-name slots",
       true},
      {"/Work/Many", true},
  };
  for (int i = 1; i <= 300; ++i)
    tree.push_back({"/Work/Many/" + threeDigits(i) + " Some quite long file name here.txt"});
  return tree;
}

void buildTree(FatImage& image, const std::vector<TreeEntry>& entries) {
  for (std::size_t i = 0; i < entries.size();) {
    const TreeEntry& entry = entries[i];
    if (entry.folder) {
      image.makeFolder(entry.path);
      ++i;
    } else if (!entry.contents.empty()) {
      image.addFile(parentOf(entry.path), nameOf(entry.path), entry.contents);
      ++i;
    } else {
      std::vector<std::string> names;
      const std::string folder = parentOf(entry.path);
      for (; i < entries.size() && !entries[i].folder && entries[i].contents.empty() &&
             parentOf(entries[i].path) == folder;
           ++i) {
        names.push_back(nameOf(entries[i].path));
      }
      image.addFiles(folder, names);
    }
  }
  for (const TreeEntry& entry : entries) {
    if (!entry.attributes.empty()) image.setAttributes(entry.path, entry.attributes);
  }
}

void buildShortNameCopy(FatImage& copy, const FatImage& original, const std::vector<TreeEntry>& entries) {
  std::map<std::string, std::string> shortPaths = {{"", ""}};
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> listings;
  std::vector<TreeEntry> shortEntries;
  for (const TreeEntry& entry : entries) {
    const std::string parent = parentOf(entry.path);
    if (!listings.contains(parent)) listings[parent] = mtoolsListing(original.Path(), parent.empty() ? "/" : parent);
    std::string shortName;
    for (const auto& [shortOne, longOne] : listings[parent]) {
      if (longOne == nameOf(entry.path) || (longOne.empty() && shortOne == nameOf(entry.path))) shortName = shortOne;
    }
    EXPECT_NE(shortName, "") << entry.path;
    shortPaths[entry.path] = shortPaths[parent] + "/" + shortName;
    TreeEntry shortEntry = entry;
    shortEntry.path = shortPaths[entry.path];
    shortEntries.push_back(shortEntry);
  }
  buildTree(copy, shortEntries);
}

std::string treeSeenByMtools(const std::filesystem::path& image, const std::string& folder) {
  // Entries that moved within their folders are listed in another order.
  std::istringstream attributes(toolOutput({"mattrib", "-i", image.string(), "-/", "::" + folder}));
  std::vector<std::string> lines;
  for (std::string line; std::getline(attributes, line);) lines.push_back(line + "\n");
  const std::filesystem::path copied = image.string() + ".tree";
  std::filesystem::remove_all(copied);
  std::filesystem::create_directories(copied);
  runTool({"mcopy", "-s", "-i", image.string(), "::" + folder, copied.string()});
  for (const auto& file : std::filesystem::recursive_directory_iterator(copied)) {
    if (file.is_regular_file()) {
      lines.push_back(file.path().lexically_relative(copied).string() + ": " + fileBytes(file.path()) + "\n");
    }
  }
  std::sort(lines.begin(), lines.end());
  std::string seen;
  for (const std::string& line : lines) seen += line;
  std::filesystem::remove_all(copied);
  return seen;
}

namespace {

std::string sortedLines(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string upperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// A path inside the image as the tools write it ("Work/Old reports") below
// folder ("/Work", found whatever its letter case, as a copy may hold it by
// its short name): "Old reports"; null when it is not below it.
std::optional<std::string> pathBelow(const std::string& path, const std::string& folder) {
  const std::string prefix = upperCase(folder.substr(folder.find_first_not_of('/')) + "/");
  if (prefix == "/") return path;
  if (path.size() <= prefix.size() || upperCase(path.substr(0, prefix.size())) != prefix) return std::nullopt;
  return path.substr(prefix.size());
}

}  // namespace

std::string treeSeenBy7z(const std::filesystem::path& image, const std::string& folder) {
  std::istringstream listing(toolOutput({"7z", "l", "-slt", image.string()}));
  std::vector<std::string> entries;
  std::map<std::string, std::string> fields;
  const auto endEntry = [&] {
    const std::optional<std::string> path = pathBelow(fields["Path"], folder);
    if (path && fields.contains("Attributes")) {
      entries.push_back(*path + " | folder " + fields["Folder"] + " | size " + fields["Size"] + " | " +
                        fields["Attributes"]);
    }
    fields.clear();
  };
  for (std::string line; std::getline(listing, line);) {
    const std::size_t equals = line.find(" = ");
    if (line.empty()) {
      endEntry();
    } else if (equals != std::string::npos) {
      fields[line.substr(0, equals)] = line.substr(equals + 3);
    }
  }
  endEntry();
  return sortedLines(entries);
}

std::string treeSeenBySleuthkit(const std::filesystem::path& image, const std::string& folder) {
  toolOutput({"fsstat", image.string()});
  std::istringstream listing(toolOutput({"fls", "-r", "-p", image.string()}));
  std::vector<std::string> entries;
  // "r/r 233:\tWork/Project notes.txt"; a deleted entry has "*" before its number.
  for (std::string line; std::getline(listing, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find(" * ") != std::string::npos) continue;
    if (const std::optional<std::string> path = pathBelow(line.substr(tab + 1), folder)) {
      entries.push_back(line.substr(0, 3) + " " + *path);
    }
  }
  return sortedLines(entries);
}

FatGeometry geometryOf(const std::string& image) {
  std::array<std::uint8_t, 512> sector{};
  std::copy_n(image.begin(), sector.size(), sector.begin());
  return readBootSector(sector, "image");
}

std::uint32_t fieldAt(const std::string& bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i > 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
  return value;
}

void setField(std::string& bytes, std::size_t at, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string imageBytes(const std::filesystem::path& image) {
  std::string bytes(std::filesystem::file_size(image), '\0');
  std::ifstream(image, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void makeImage(const std::filesystem::path& image, const std::string& bytes) {
  std::error_code error;
  if (std::filesystem::file_size(image, error) < bytes.size() || error) {
    std::ofstream(image, std::ios::binary | std::ios::trunc) << bytes;
    return;
  }
  constexpr std::size_t piece = 64 * 1024;
  std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
  std::string now(piece, '\0');
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t size = std::min(piece, bytes.size() - at);
    file.seekg(static_cast<std::streamoff>(at)).read(now.data(), static_cast<std::streamsize>(size));
    if (bytes.compare(at, size, now, 0, size) == 0) continue;
    file.seekp(static_cast<std::streamoff>(at)).write(bytes.data() + at, static_cast<std::streamsize>(size));
  }
  file.close();
  // A file a change made longer gets its length back too.
  if (std::filesystem::file_size(image) > bytes.size()) std::filesystem::resize_file(image, bytes.size());
}

std::string fsckProblems(const std::filesystem::path& image) {
  const auto [output, status] = shellOutput("fsck.fat -n " + quoted(image.string()));
  if (status != 0) return output;
  // What fsck.fat does not correct with -n it still reports, with status 0
  // ("Wrong checksum for long file name"): every line but its version, its
  // count of files and the note of a FAT32 free count left unknown (as it
  // may be) is a problem.
  std::string problems;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const bool note = line.starts_with("fsck.fat ") || line.find(" files, ") != std::string::npos ||
                      line.starts_with("Free cluster summary uninitialized");
    if (!note) problems += line + "\n";
  }
  return problems;
}

void writeBatch(const std::filesystem::path& path, const std::vector<std::string>& body, const std::string& count) {
  std::ofstream(path, std::ios::binary) << batchFile(body, count);
}

int runStoppedWhen(const std::function<bool(int writes)>& stopNow, const EditCommand& command) {
  const pid_t child = fork();
  if (child == 0) {
    int writes = 0;
    _exit(command([&] {
      if (stopNow(++writes)) _exit(stoppedStatus);
    }));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uintmax_t allocatedBytes(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_blocks) * 512 : 0;
}

bool notAVolumeItTakes(const std::string& error) {
  return error.find(": not a FAT ") != std::string::npos ||
         error.find(": a FAT32 volume this program does not take: ") != std::string::npos;
}
