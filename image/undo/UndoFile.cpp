#include "image/undo/UndoFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"
#include "image/io/LittleEndian.h"

// Layout, numbers little-endian:
//   header   16-byte signature, u32 version, u32 bytes per sector, u32
//            length and bytes of the command's name; the disk: u8 kind (0 a
//            file, 1 a block device), u64 device, u64 inode (0 for a block
//            device), u64 image size, u64 first sector and u64 sectors of
//            its FAT in use
//   records  "P", u32 length and bytes of a place: the sectors of the
//            records after it belong to it;
//            "S", u64 first sector, u32 sector count (1 to 256), u8 flags
//            (1: the sectors lay in a hole of the image file), the sectors'
//            bytes now, the same sectors' bytes after the change
//            (2: they lay past the end of the image file, which the change
//            makes longer)
//   trailer  "E", u64 the image's size after the change (from version 3
//            on), u64 records of sectors, u64 sectors, u64 checksums of the
//            boot sector and of the FAT in use but for the sectors of the
//            records, u64 checksum of every byte before it (all FNV-1a over
//            8-byte words)

namespace {

constexpr std::string_view signature{"TARVEX UNDO\r\n\x1A\0\0", 16};
constexpr std::uint32_t version = 3;
constexpr std::uint32_t sameSizeVersion = 2;  // read still: the image kept its size
constexpr std::uint32_t maxRunSectors = 256;
constexpr std::size_t longestPlace = 4096;
constexpr std::size_t bufferBytes = 64 * 1024;
constexpr char placeMark = 'P';
constexpr char recordMark = 'S';
constexpr char endMark = 'E';
constexpr std::uint8_t inHoleFlag = 1;
constexpr std::uint8_t pastEndFlag = 2;
constexpr std::uint64_t checksumPrime = 0x100000001B3;

}  // namespace

// FNV-1a over 8-byte little-endian words (the last one filled with zeros),
// fed in pieces of any size.
void UndoChecksum::add(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = 0;
  while (at < size && filled > 0) addByte(bytes[at++]);
  for (; size - at >= 8; at += 8) {
    std::uint64_t whole = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&whole, bytes + at, 8);
    } else {
      for (std::size_t i = 8; i > 0; --i) whole = whole << 8 | bytes[at + i - 1];
    }
    value = (value ^ whole) * checksumPrime;
  }
  while (at < size) addByte(bytes[at++]);
}

void UndoChecksum::addByte(std::uint8_t byte) {
  word |= std::uint64_t{byte} << (8 * filled);
  if (++filled < 8) return;
  value = (value ^ word) * checksumPrime;
  word = 0;
  filled = 0;
}

std::uint64_t UndoChecksum::Value() const { return filled == 0 ? value : (value ^ word) * checksumPrime; }

namespace {

void call(const AfterWrite& afterWrite) {
  if (afterWrite) afterWrite();
}

// Reads an undo file from its start, checksumming what it reads.
class UndoFileReader {
 public:
  explicit UndoFileReader(const std::string& path)
      : path(path), file(path, DurableFile::Mode::read), size(file.Size()) {}

  void take(void* data, std::size_t count) {
    if (count > size - offset) fail("it ends too soon");
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::size_t done = 0; done < count;) {
      if (bufferAt == buffer.size()) {
        buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bufferBytes, size - offset - done)));
        file.readAt(offset + done, buffer.data(), buffer.size());
        bufferAt = 0;
      }
      const std::size_t piece = std::min(count - done, buffer.size() - bufferAt);
      std::memcpy(bytes + done, buffer.data() + bufferAt, piece);
      bufferAt += piece;
      done += piece;
    }
    checksum.add(bytes, count);
    offset += count;
  }

  std::uint64_t number(std::size_t bytes) {
    std::uint8_t raw[8] = {};
    take(raw, bytes);
    return loadLittleEndian(raw, bytes);
  }

  std::string text(std::size_t longest) {
    const std::uint64_t length = number(4);
    if (length > longest) fail("a name in it is damaged");
    std::string result(static_cast<std::size_t>(length), '\0');
    take(result.data(), result.size());
    return result;
  }

  UndoFileHeader header() {
    char mark[signature.size()];
    take(mark, sizeof mark);
    if (std::string_view(mark, sizeof mark) != signature) fail("it is not an undo file of this program");
    const std::uint64_t written = number(4);
    if (written != version && written != sameSizeVersion) fail("it was written by another version of this program");
    fileVersion = static_cast<std::uint32_t>(written);
    UndoFileHeader result;
    result.sectorBytes = static_cast<std::uint32_t>(number(4));
    if (result.sectorBytes < 512 || result.sectorBytes > 4096) fail("its header is damaged");
    result.command = text(64);
    const std::uint64_t kind = number(1);
    result.identity.blockDevice = kind == 1;
    result.identity.device = number(8);
    result.identity.inode = number(8);
    result.imageSize = number(8);
    result.fingerprinted.fatFirstSector = number(8);
    result.fingerprinted.fatSectors = number(8);
    const std::uint64_t sectors = result.imageSize / result.sectorBytes;
    const DiskFingerprintPlace& fat = result.fingerprinted;
    if (kind > 1 || fat.fatFirstSector > sectors || fat.fatSectors > sectors - fat.fatFirstSector) {
      fail("its header is damaged");
    }
    return result;
  }

  // Goes through the records; each is handed to onRecord when it is given.
  UndoFileSummary records(const UndoFileHeader& header, const std::function<void(const UndoRecord&)>& onRecord) {
    UndoFileSummary summary{header, 0, {}};
    summary.header.imageSizeAfter = header.imageSize;
    std::uint64_t records = 0;
    std::uint64_t pastEnd = 0;  // the end of the sectors past the image's end
    std::string place;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    for (char mark = 0;;) {
      take(&mark, 1);
      if (mark == endMark) break;
      if (mark == placeMark) {
        place = text(longestPlace);
        continue;
      }
      if (mark != recordMark) fail("a record is damaged");
      const std::uint64_t first = number(8);
      const auto count = static_cast<std::uint32_t>(number(4));
      const std::uint64_t flags = number(1);
      const std::uint64_t end = first + count;
      const bool grows = flags == pastEndFlag;
      if (count == 0 || count > maxRunSectors || (!grows && end > header.imageSize / header.sectorBytes) ||
          (grows && first < header.imageSize / header.sectorBytes) || flags > pastEndFlag) {
        fail("a record is damaged");
      }
      if (grows) pastEnd = std::max(pastEnd, end);
      before.resize(std::size_t{count} * header.sectorBytes);
      after.resize(before.size());
      take(before.data(), before.size());
      take(after.data(), after.size());
      if (onRecord) onRecord({header.sectorBytes, first, count, flags == inHoleFlag, grows, place, before, after});
      ++records;
      summary.sectors += count;
    }
    if (fileVersion != sameSizeVersion) summary.header.imageSizeAfter = number(8);
    if (summary.header.imageSizeAfter < header.imageSize ||
        pastEnd > summary.header.imageSizeAfter / header.sectorBytes)
      fail("a record is damaged");
    const std::uint64_t storedRecords = number(8);
    const std::uint64_t storedSectors = number(8);
    summary.fingerprints.bootSector = number(8);
    summary.fingerprints.fat = number(8);
    const std::uint64_t expected = checksum.Value();
    const std::uint64_t stored = number(8);
    if (storedRecords != records || storedSectors != summary.sectors || stored != expected || offset != size) {
      fail("it is damaged or cut short");
    }
    return summary;
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const { throw ImageError(path, problem); }

  std::string path;
  DurableFile file;
  std::uint64_t size;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> buffer;
  std::size_t bufferAt = 0;
  UndoChecksum checksum;
  std::uint32_t fileVersion = version;
};

// A new file, in place of one a stopped run left (the name, not what a link there points to).
std::unique_ptr<DurableFile> newFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(hostPath(path), ignored);
  return std::make_unique<DurableFile>(path, DurableFile::Mode::create);
}

}  // namespace

namespace {

std::uint64_t sectorsChecksum(DurableFile& image, std::uint32_t sectorBytes, std::uint64_t first, std::uint64_t sectors,
                              const std::vector<std::uint64_t>& skipped) {
  UndoChecksum checksum;
  std::vector<std::uint8_t> piece(bufferBytes - bufferBytes % sectorBytes);
  auto skip = std::lower_bound(skipped.begin(), skipped.end(), first);
  for (std::uint64_t sector = first; sector < first + sectors;) {
    const std::uint64_t count = std::min<std::uint64_t>(piece.size() / sectorBytes, first + sectors - sector);
    image.readAt(sector * sectorBytes, piece.data(), static_cast<std::size_t>(count * sectorBytes));
    for (std::uint64_t i = 0; i < count; ++i, ++sector) {
      while (skip != skipped.end() && *skip < sector) ++skip;
      if (skip != skipped.end() && *skip == sector) continue;
      checksum.add(piece.data() + i * sectorBytes, sectorBytes);
    }
  }
  return checksum.Value();
}

}  // namespace

DiskFingerprints diskFingerprints(DurableFile& image, std::uint32_t sectorBytes, const DiskFingerprintPlace& place,
                                  const std::vector<std::uint64_t>& skipped) {
  return {sectorsChecksum(image, sectorBytes, 0, 1, skipped),
          sectorsChecksum(image, sectorBytes, place.fatFirstSector, place.fatSectors, skipped)};
}

UndoFileWriter::UndoFileWriter(DurableFile& image, const UndoPlace& place, UndoFileSettings settings)
    : image(image),
      place(place),
      settings(std::move(settings)),
      removedOnStop(std::make_unique<FilesRemovedOnStop>(
          std::vector<std::string>{place.PartialFile(), place.note, place.NewNote()})),
      note(place, this->settings.afterWrite),
      file(newFile(place.PartialFile())),
      buffer(std::make_unique_for_overwrite<std::uint8_t[]>(bufferBytes)) {
  const ImageIdentity identity = image.Identity();
  put(signature.data(), signature.size());
  putNumber(version, 4);
  putNumber(this->settings.sectorBytes, 4);
  putNumber(this->settings.command.size(), 4);
  put(this->settings.command.data(), this->settings.command.size());
  putNumber(identity.blockDevice ? 1 : 0, 1);
  putNumber(identity.device, 8);
  putNumber(identity.inode, 8);
  // A FAT said to pass the end of the image is fingerprinted as far as the image goes.
  const std::uint64_t imageSize = image.Size();
  const std::uint64_t imageSectors = imageSize / this->settings.sectorBytes;
  DiskFingerprintPlace& fat = this->settings.fingerprinted;
  fat.fatFirstSector = std::min(fat.fatFirstSector, imageSectors);
  fat.fatSectors = std::min(fat.fatSectors, imageSectors - fat.fatFirstSector);
  this->imageSize = imageSize;
  sizeAfter = imageSize;
  putNumber(imageSize, 8);
  putNumber(fat.fatFirstSector, 8);
  putNumber(fat.fatSectors, 8);
}

UndoFileWriter::~UndoFileWriter() {
  if (committed) return;
  file.reset();
  std::error_code ignored;
  std::filesystem::remove(hostPath(place.PartialFile()), ignored);
}

void UndoFileWriter::put(const void* data, std::size_t size) {
  checksum.add(static_cast<const std::uint8_t*>(data), size);
  if (size > bufferBytes - used) writeBuffer();
  if (size > bufferBytes) {
    file->writeAt(written, data, size);
    written += size;
    call(settings.afterWrite);
    return;
  }
  std::memcpy(buffer.get() + used, data, size);
  used += size;
}

void UndoFileWriter::putNumber(std::uint64_t value, std::size_t size) {
  std::uint8_t raw[8] = {};
  storeLittleEndian(raw, value, size);
  put(raw, size);
}

void UndoFileWriter::writeBuffer() {
  if (used == 0) return;
  file->writeAt(written, buffer.get(), used);
  written += used;
  used = 0;
  call(settings.afterWrite);
}

void UndoFileWriter::enterPlace(const std::string& name) {
  endRun();
  currentPlace = name.substr(0, longestPlace);
  placeWritten = false;
}

void UndoFileWriter::growTo(std::uint64_t size) { sizeAfter = std::max(sizeAfter, size); }

void UndoFileWriter::write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) {
  const std::uint32_t sectorBytes = settings.sectorBytes;
  // What lies past the image's end reads as the zeros the longer file gets there.
  std::vector<std::uint8_t> now(bytes.size());
  const std::uint64_t start = firstSector * sectorBytes;
  if (start + bytes.size() > sizeAfter) {
    // The layers above write only sectors of the disk they read, or of what they said it grows by.
    throw std::logic_error("a change of sector " + std::to_string(firstSector) + " lies past the end of the image");
  }
  if (start < imageSize) {
    image.readAt(start, now.data(), static_cast<std::size_t>(std::min<std::uint64_t>(now.size(), imageSize - start)));
  }
  for (std::size_t offset = 0; offset < bytes.size(); offset += sectorBytes) {
    const std::uint64_t sector = firstSector + offset / sectorBytes;
    if (std::memcmp(now.data() + offset, bytes.data() + offset, sectorBytes) == 0) {
      endRun();
      continue;
    }
    const bool pastEnd = (sector + 1) * sectorBytes > imageSize;
    const bool inHole = !pastEnd && inHoleOfImage(sector * sectorBytes);
    if (runCount == maxRunSectors ||
        (runCount > 0 && (sector != runFirst + runCount || inHole != runInHole || pastEnd != runPastEnd)))
      endRun();
    if (runCount == 0) {
      runFirst = sector;
      runInHole = inHole;
      runPastEnd = pastEnd;
    }
    ++runCount;
    if (sector == 0 || sector - settings.fingerprinted.fatFirstSector < settings.fingerprinted.fatSectors) {
      fingerprinted.push_back(sector);
    }
    runOld.insert(runOld.end(), now.begin() + static_cast<std::ptrdiff_t>(offset),
                  now.begin() + static_cast<std::ptrdiff_t>(offset + sectorBytes));
    runNew.insert(runNew.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset + sectorBytes));
  }
}

bool UndoFileWriter::inHoleOfImage(std::uint64_t offset) {
  // The image does not change while its change is planned: one look tells of every sector of a hole or of data.
  if (offset < extentStart || offset >= extent.end) {
    extent = image.extentAt(offset);
    extentStart = offset;
  }
  return extent.hole && offset + settings.sectorBytes <= extent.end;
}

void UndoFileWriter::endRun() {
  if (runCount == 0) return;
  // A place goes into the file with its first changed sector: most folders a change passes through keep theirs.
  if (!placeWritten) {
    put(&placeMark, 1);
    putNumber(currentPlace.size(), 4);
    put(currentPlace.data(), currentPlace.size());
    placeWritten = true;
  }
  put(&recordMark, 1);
  putNumber(runFirst, 8);
  putNumber(runCount, 4);
  putNumber(runPastEnd ? pastEndFlag : runInHole ? inHoleFlag : 0, 1);
  put(runOld.data(), runOld.size());
  put(runNew.data(), runNew.size());
  ++records;
  sectorsChanged += runCount;
  runCount = 0;
  runOld.clear();
  runNew.clear();
}

void UndoFileWriter::commit() {
  endRun();
  std::sort(fingerprinted.begin(), fingerprinted.end());
  put(&endMark, 1);
  putNumber(sizeAfter, 8);
  putNumber(records, 8);
  putNumber(sectorsChanged, 8);
  const DiskFingerprints fingerprints =
      diskFingerprints(image, settings.sectorBytes, settings.fingerprinted, fingerprinted);
  putNumber(fingerprints.bootSector, 8);
  putNumber(fingerprints.fat, 8);
  putNumber(checksum.Value(), 8);
  writeBuffer();
  file->flushToDisk();
  file.reset();
  call(settings.afterWrite);
  // From here on a stop leaves the change for undo, which needs the note.
  removedOnStop.reset();
  std::error_code error;
  std::filesystem::rename(hostPath(place.PartialFile()), hostPath(place.undoFile), error);
  if (error) throw ImageError(place.undoFile, "cannot create the undo file: " + error.message());
  committed = true;
  note.keep();
  flushFolderOf(place.undoFile);
  call(settings.afterWrite);
}

UndoFileSummary readUndoFile(const std::string& path, const std::function<void(const UndoRecord&)>& onRecord) {
  UndoFileReader reader(path);
  return reader.records(reader.header(), onRecord);
}
