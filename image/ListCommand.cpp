#include "image/ListCommand.h"

#include "image/DiskVolumes.h"
#include "image/disk/VirtualDisk.h"
#include "image/fat/FatVolume.h"
#include "image/io/ImageError.h"
#include "image/report/Report.h"

namespace {

std::string kindText(PartitionTable::Kind kind) { return kind == PartitionTable::Kind::gpt ? "a GPT" : "an MBR"; }

int listBareVolume(const std::string& image, Report& report) {
  const FatVolume volume(openDisk(image));
  const FatGeometry& geometry = volume.Geometry();
  const char* fat = geometry.type == FatType::fat12 ? "FAT12" : geometry.type == FatType::fat16 ? "FAT16" : "FAT32";
  report.say(image + ": no partition table; one " + fat + " volume of " + std::to_string(geometry.totalSectors) +
             " sectors of " + std::to_string(geometry.bytesPerSector) + " bytes fills it" +
             (geometry.label.empty() ? std::string() : ", labelled " + geometry.label) +
             ". START's letter names the drive it will be on the DOS machine.");
  return 0;
}

}  // namespace

int runList(const std::string& image, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  try {
    const std::shared_ptr<ImageReader> disk = openDisk(image);
    const DiskVolumes volumes = readDiskVolumes(disk);
    if (volumes.table.kind == PartitionTable::Kind::none) return listBareVolume(image, report);
    if (volumes.volumes.empty()) {
      report.say(image + ": " + kindText(volumes.table.kind) + " partition table without partitions.");
    } else {
      report.say(image + ": " + kindText(volumes.table.kind) + " partition table of " +
                 std::to_string(volumes.volumes.size()) + " partition(s):");
      for (const std::string& line : volumeLines(volumes)) report.say(line);
    }
    for (const std::string& damage : volumes.table.damage) report.error(damage);
    return volumes.table.damage.empty() ? 0 : 1;
  } catch (const UnreadableContainer& error) {
    report.error(error.what());
    return 2;
  } catch (const ImageError& error) {
    report.error(error.what());
    return 1;
  }
}
