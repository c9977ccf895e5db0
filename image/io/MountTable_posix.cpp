#include "image/io/MountTable.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  dev_t blockDevice = 0;  // for a block device: the device it is
  bool isBlockDevice = false;

  bool sameAs(const FileIdentity& other) const {
    if (isBlockDevice && other.isBlockDevice) return blockDevice == other.blockDevice;
    return device == other.device && inode == other.inode;
  }
};

std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, status.st_rdev, S_ISBLK(status.st_mode)};
}

// The table writes blanks, tabs, line ends and backslashes as \ and three octal digits.
std::string unescaped(const std::string& field) {
  std::string text;
  for (std::size_t at = 0; at < field.size(); ++at) {
    const bool octal = field[at] == '\\' && at + 3 < field.size() &&
                       field.substr(at + 1, 3).find_first_not_of("01234567") == std::string::npos;
    if (octal) {
      text += static_cast<char>(std::stoi(field.substr(at + 1, 3), nullptr, 8));
      at += 3;
    } else {
      text += field[at];
    }
  }
  return text;
}

// The file a loop device reads ("/dev/loop3", "/dev/loop3p1"), as the kernel names it.
std::optional<std::string> loopBackingFile(const std::string& source, const std::string& blockDevices) {
  const std::string prefix = "/dev/loop";
  if (!source.starts_with(prefix)) return std::nullopt;
  const std::size_t digits = source.find_first_not_of("0123456789", prefix.size());
  const std::string device = source.substr(5, digits == std::string::npos ? std::string::npos : digits - 5);
  std::ifstream file(blockDevices + "/" + device + "/loop/backing_file");
  std::string backing;
  if (!std::getline(file, backing)) return std::nullopt;
  constexpr std::string_view deleted = " (deleted)";
  if (backing.ends_with(deleted)) backing.erase(backing.size() - deleted.size());
  return backing;
}

}  // namespace

std::string mountPointIn(const std::string& mountTable, const std::string& imagePath, const std::string& blockDevices) {
  const std::optional<FileIdentity> image = identityOf(imagePath);
  if (!image) return {};
  std::istringstream lines(mountTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string source;
    std::string mountPoint;
    if (!(fields >> source >> mountPoint)) continue;
    source = unescaped(source);
    const std::optional<std::string> backing = loopBackingFile(source, blockDevices);
    const std::optional<FileIdentity> mounted = identityOf(backing ? *backing : source);
    if (mounted && mounted->sameAs(*image)) return unescaped(mountPoint);
  }
  return {};
}

std::string mountPointOf(const std::string& imagePath) {
  std::ifstream table("/proc/self/mounts");
  const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  return mountPointIn(text, imagePath, "/sys/block");
}
