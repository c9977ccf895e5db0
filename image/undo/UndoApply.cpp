#include "image/undo/UndoApply.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"

namespace {

void call(const AfterWrite& afterWrite) {
  if (afterWrite) afterWrite();
}

bool sameSector(const std::vector<std::uint8_t>& now, std::span<const std::uint8_t> bytes, std::size_t sector,
                std::uint32_t sectorBytes) {
  return std::memcmp(now.data() + sector * sectorBytes, bytes.data() + sector * sectorBytes, sectorBytes) == 0;
}

// Why the image is not the disk of the change; empty when it is.
std::string otherDiskReason(const UndoFileSummary& summary, const DiskFingerprints& now, DurableFile& image) {
  const UndoFileHeader& header = summary.header;
  const ImageIdentity identity = image.Identity();
  if (!(identity == header.identity)) {
    return identity.blockDevice || header.identity.blockDevice
               ? "it is another device than the one the change was made on"
               : "it is another file than the one the change was made on";
  }
  // A change that makes the image longer may have done so before it stopped.
  if (const std::uint64_t size = image.Size(); size != header.imageSize && size != header.imageSizeAfter) {
    return "it has " + std::to_string(size) + " bytes, and the disk the change was made on had " +
           std::to_string(header.imageSize);
  }
  if (now.bootSector != summary.fingerprints.bootSector) {
    return "its boot sector is not that of the disk the change was made on";
  }
  return {};
}

std::string changedSinceText(const ChangedSince& changed, const std::string& command) {
  const bool one = changed.sectors == 1;
  return std::to_string(changed.sectors) + (one ? " sector of " : " sectors of ") + changed.place +
         (one ? " was" : " were") + " changed after " + command + " stopped: undo would destroy that";
}

}  // namespace

UndoVerdict judgeUndoFile(const std::string& undoFile, DurableFile& image) {
  UndoVerdict verdict;
  std::vector<std::uint64_t> written;
  verdict.summary = readUndoFile(undoFile, [&](const UndoRecord& record) {
    for (std::uint32_t i = 0; i < record.count; ++i) written.push_back(record.first + i);
  });
  std::sort(written.begin(), written.end());
  const UndoFileHeader& header = verdict.summary.header;
  const DiskFingerprints found = diskFingerprints(image, header.sectorBytes, header.fingerprinted, written);
  verdict.otherDisk = otherDiskReason(verdict.summary, found, image);
  if (!verdict.otherDisk.empty()) return verdict;
  verdict.fatChanged = found.fat != verdict.summary.fingerprints.fat;

  std::vector<std::uint8_t> now;
  const std::uint64_t size = image.Size();
  readUndoFile(undoFile, [&](const UndoRecord& record) {
    if (record.pastEnd && size == header.imageSize) return;  // the image is not longer yet: nothing there to change
    now.resize(record.before.size());
    image.readAt(record.first * record.sectorBytes, now.data(), now.size());
    std::uint64_t changed = 0;
    for (std::size_t sector = 0; sector < record.count; ++sector) {
      changed += !sameSector(now, record.before, sector, record.sectorBytes) &&
                 !sameSector(now, record.after, sector, record.sectorBytes);
    }
    if (changed == 0) return;
    auto place = std::find_if(verdict.changedSince.begin(), verdict.changedSince.end(),
                              [&](const ChangedSince& known) { return known.place == record.place; });
    if (place == verdict.changedSince.end()) place = verdict.changedSince.insert(place, {record.place, 0});
    place->sectors += changed;
  });
  return verdict;
}

std::vector<std::string> verdictProblems(const UndoVerdict& verdict, const std::string& imagePath,
                                         const std::string& undoFile) {
  if (!verdict.otherDisk.empty()) {
    return {imagePath + " is not the disk that " + undoFile + " was written for: " + verdict.otherDisk};
  }
  const std::string& command = verdict.summary.header.command;
  std::vector<std::string> problems;
  for (const ChangedSince& changed : verdict.changedSince) {
    problems.push_back(imagePath + ": " + changedSinceText(changed, command));
  }
  if (!problems.empty() && verdict.fatChanged) {
    problems.push_back(imagePath + ": its FAT is not as " + command +
                       " found it either: files were written to it after " + command +
                       " stopped, or it is a copy of that disk that went its own way");
  }
  return problems;
}

UndoFileSummary applyUndoFile(const UndoPlace& place, DurableFile& image, UndoDirection direction,
                              const AfterWrite& afterWrite) {
  // The whole file is checked before the image is touched.
  const UndoFileHeader header = readUndoFile(place.undoFile, nullptr).header;
  if (direction == UndoDirection::forward && image.Size() < header.imageSizeAfter) {
    image.setLength(header.imageSizeAfter);
    call(afterWrite);
  }
  std::vector<std::uint8_t> now;
  const UndoFileSummary summary = readUndoFile(place.undoFile, [&](const UndoRecord& record) {
    // What the change added goes with the length it added, below.
    if (direction == UndoDirection::back && record.pastEnd) return;
    const std::span<const std::uint8_t> target = direction == UndoDirection::forward ? record.after : record.before;
    const std::uint32_t sectorBytes = record.sectorBytes;
    now.resize(target.size());
    image.readAt(record.first * sectorBytes, now.data(), now.size());
    // A hole of the file reads as zeros; where the change filled one, undo makes it again.
    const bool hole = direction == UndoDirection::back && record.inHole &&
                      std::all_of(target.begin(), target.end(), [](std::uint8_t byte) { return byte == 0; });
    for (std::uint32_t from = 0; from < record.count;) {
      if (sameSector(now, target, from, sectorBytes)) {
        ++from;
        continue;
      }
      std::uint32_t to = from + 1;
      while (to < record.count && !sameSector(now, target, to, sectorBytes)) ++to;
      const std::uint64_t offset = (record.first + from) * sectorBytes;
      const std::size_t length = std::size_t{to - from} * sectorBytes;
      if (!hole || !image.zeroAsHole(offset, length)) image.writeAt(offset, target.data() + from * sectorBytes, length);
      call(afterWrite);
      from = to;
    }
  });
  if (direction == UndoDirection::back && image.Size() != header.imageSize) {
    image.setLength(header.imageSize);
    call(afterWrite);
  }
  image.flushToDisk();
  call(afterWrite);
  // Closed first: Windows removes no file that is open.
  std::error_code error;
  std::filesystem::remove(hostPath(place.undoFile), error);
  if (error) throw ImageError(place.undoFile, "cannot remove the undo file: " + error.message());
  flushFolderOf(place.undoFile);
  call(afterWrite);
  removeNote(place);
  call(afterWrite);
  return summary;
}
