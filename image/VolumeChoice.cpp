#include "image/VolumeChoice.h"

#include "image/disk/VirtualDisk.h"
#include "image/io/ImageError.h"

namespace {

int noSuchVolume(const std::string& problem, const DiskVolumes& disk, Report& report) {
  report.error(problem + "; the disk holds:");
  for (const std::string& line : volumeLines(disk)) report.detail("    " + line);
  return 2;
}

std::string volumeName(const DiskVolume& volume) {
  std::string name = "partition " + std::to_string(volume.partition.number);
  if (volume.letter != 0) name += std::string(" (") + volume.letter + ":)";
  return name;
}

}  // namespace

int chooseVolume(const std::string& image, unsigned partition, char drive, Report& report, VolumePlace& place,
                 bool& damaged) {
  std::shared_ptr<ImageReader> disk;
  try {
    disk = openDisk(image);
  } catch (const UnreadableContainer& error) {
    report.error(error.what());
    return 2;
  } catch (const ImageError&) {
    return 0;  // the command says why, after what keeps it off the image
  }
  try {
    const DiskVolumes volumes = readDiskVolumes(disk);
    if (volumes.table.kind == PartitionTable::Kind::none) {
      if (partition != 0)
        return report.usageError(image + " holds one volume and no partition table: leave out --partition");
      return 0;
    }
    for (const std::string& damage : volumes.table.damage) report.error(damage);
    damaged = !volumes.table.damage.empty();
    const DiskVolume* chosen = nullptr;
    for (const DiskVolume& volume : volumes.volumes) {
      if (partition != 0 ? volume.partition.number == partition : volume.letter == drive) chosen = &volume;
    }
    if (!chosen) {
      return noSuchVolume(image + (partition != 0 ? ": no partition " + std::to_string(partition)
                                                  : ": no drive " + std::string{drive, ':'} + " on this disk"),
                          volumes, report);
    }
    if (!chosen->partition.problem.empty()) {
      report.error(image + ": " + volumeName(*chosen) + " is not followed: " + chosen->partition.problem);
      return 1;
    }
    if (chosen->fat.empty()) {
      return noSuchVolume(image + ": " + volumeName(*chosen) + " holds no FAT volume (" + chosen->notFat + ")", volumes,
                          report);
    }
    place = {.offset = chosen->partition.Offset(), .size = chosen->partition.Bytes()};
    return 0;
  } catch (const ImageError& error) {
    report.error(error.what());
    return 1;
  }
}
