#include "image/DiskVolumes.h"

#include <array>
#include <cstdio>

#include "image/disk/DriveLetters.h"
#include "image/disk/PartitionTypes.h"
#include "image/disk/VirtualDisk.h"
#include "image/disk/VolumeWindow.h"
#include "image/fat/FatVolume.h"
#include "image/io/ImageError.h"
#include "image/io/ImageFile.h"
#include "image/report/ShownName.h"

namespace {

std::string fatName(FatType type) {
  return type == FatType::fat12 ? "FAT12" : type == FatType::fat16 ? "FAT16" : "FAT32";
}

bool startsWithBootSector(ImageReader& disk) {
  std::array<std::uint8_t, bootSector::size> sector{};
  if (disk.Size() < sector.size()) return true;  // too short for a table: the FAT layer says what is wrong
  disk.read(0, sector.data(), sector.size());
  return hasFatParameters(sector);
}

void probe(const std::shared_ptr<ImageReader>& disk, DiskVolume& volume) {
  if (!volume.partition.problem.empty()) {
    volume.notFat = "not read: " + volume.partition.problem;
    return;
  }
  try {
    const FatVolume fat(std::make_unique<VolumeWindow>(disk, volume.partition.Offset(), volume.partition.Bytes()));
    volume.fat = fatName(fat.Geometry().type);
    volume.label = fat.Geometry().label;
  } catch (const ImageError& error) {
    const std::string prefix = disk->Name() + ": ";
    volume.notFat = std::string(error.what()).substr(prefix.size());
  }
}

// A size as a person reads it: "20.0 MiB".
std::string sizeText(std::uint64_t bytes) {
  static constexpr std::array units = {"KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  while (value >= 1024 && unit + 1 < units.size()) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  return text;
}

}  // namespace

std::unique_ptr<ImageReader> openDisk(const std::string& path) {
  return std::make_unique<VirtualDisk>(std::make_unique<ImageFile>(path));
}

DiskVolumes readDiskVolumes(const std::shared_ptr<ImageReader>& disk) {
  DiskVolumes result;
  if (startsWithBootSector(*disk)) return result;
  result.table = readPartitionTable(*disk);
  for (const Partition& partition : result.table.partitions) {
    result.volumes.push_back({.partition = partition});
    probe(disk, result.volumes.back());
  }
  const std::vector<char> letters = driveLetters(result.table, [&result](const Partition& partition) {
    for (const DiskVolume& volume : result.volumes)
      if (volume.partition.number == partition.number) return !volume.fat.empty();
    return false;
  });
  for (std::size_t i = 0; i < letters.size(); ++i) result.volumes[i].letter = letters[i];
  return result;
}

std::unique_ptr<ImageReader> openVolume(const std::string& path, const VolumePlace& place) {
  std::unique_ptr<ImageReader> disk = openDisk(path);
  if (place.offset == 0 && !place.size) return disk;
  const std::uint64_t size = disk->Size();
  return std::make_unique<VolumeWindow>(std::move(disk), place.offset, place.size.value_or(size - place.offset));
}

std::vector<std::string> volumeLines(const DiskVolumes& disk) {
  std::vector<std::string> lines;
  char line[200];
  std::snprintf(line, sizeof line, "%3s  %-5s  %-26s  %-7s  %12s  %10s  %s", "#", "Drive", "Type", "Volume",
                "First sector", "Size", "Label");
  lines.emplace_back(line);
  for (const DiskVolume& volume : disk.volumes) {
    const Partition& partition = volume.partition;
    const std::string letter = volume.letter != 0 ? std::string{volume.letter, ':'} : "-";
    const std::string fat = !volume.fat.empty() ? volume.fat : "not FAT";
    std::snprintf(line, sizeof line, "%3u  %-5s  %-26s  %-7s  %12llu  %10s  %s", partition.number, letter.c_str(),
                  partitionTypeText(partition).c_str(), fat.c_str(),
                  static_cast<unsigned long long>(partition.firstSector), sizeText(partition.Bytes()).c_str(),
                  shownName(volume.label).c_str());
    std::string text = line;
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  for (const DiskVolume& volume : disk.volumes) {
    if (!volume.partition.problem.empty())
      lines.push_back("partition " + std::to_string(volume.partition.number) +
                      " is not followed: " + volume.partition.problem);
  }
  return lines;
}
