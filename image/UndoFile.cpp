#include "image/UndoFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "image/HostSystem.h"
#include "image/ImageError.h"

// Layout, numbers little-endian:
//   header   16-byte signature, u32 version, u32 bytes per sector, u64 image
//            size, u32 length and bytes of the command's name
//   records  "S", u64 first sector, u32 sector count (1 to 256), the
//            sectors' bytes now, the same sectors' bytes after the change
//   trailer  "E", u64 records, u64 sectors, u64 checksum of every byte
//            before it (FNV-1a over 8-byte words)

namespace {

constexpr std::string_view signature{"TARVEX UNDO\r\n\x1A\0\0", 16};
constexpr std::uint32_t version = 1;
constexpr std::uint32_t maxRunSectors = 256;
constexpr std::size_t bufferBytes = 64 * 1024;
constexpr char recordMark = 'S';
constexpr char endMark = 'E';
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
  explicit UndoFileReader(const std::string& path) : path(path), file(path, DurableFile::Mode::read), size(file.Size()) {}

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
    std::uint64_t value = 0;
    for (std::size_t i = bytes; i > 0; --i) value = value << 8 | raw[i - 1];
    return value;
  }

  struct Header {
    std::uint32_t sectorBytes = 0;
    std::uint64_t imageSize = 0;
    std::string command;
  };

  Header header() {
    char mark[signature.size()];
    take(mark, sizeof mark);
    if (std::string_view(mark, sizeof mark) != signature) fail("it is not an undo file of this program");
    if (number(4) != version) fail("it was written by another version of this program");
    Header result;
    result.sectorBytes = static_cast<std::uint32_t>(number(4));
    result.imageSize = number(8);
    const std::uint64_t length = number(4);
    if (result.sectorBytes < 512 || result.sectorBytes > 4096 || length > 64) fail("its header is damaged");
    result.command.resize(length);
    take(result.command.data(), result.command.size());
    return result;
  }

  // Goes through the records; each is handed to onRecord when it is given.
  UndoFileSummary records(const Header& header,
                          const std::function<void(std::uint64_t, std::uint32_t, const std::vector<std::uint8_t>&,
                                                   const std::vector<std::uint8_t>&)>& onRecord) {
    UndoFileSummary summary{header.command, 0};
    std::uint64_t records = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    for (char mark = 0;;) {
      take(&mark, 1);
      if (mark == endMark) break;
      if (mark != recordMark) fail("a record is damaged");
      const std::uint64_t first = number(8);
      const auto count = static_cast<std::uint32_t>(number(4));
      const std::uint64_t end = first + count;
      if (count == 0 || count > maxRunSectors || end > header.imageSize / header.sectorBytes) {
        fail("a record is damaged");
      }
      before.resize(std::size_t{count} * header.sectorBytes);
      after.resize(before.size());
      take(before.data(), before.size());
      take(after.data(), after.size());
      if (onRecord) onRecord(first, count, before, after);
      ++records;
      summary.sectors += count;
    }
    const std::uint64_t storedRecords = number(8);
    const std::uint64_t storedSectors = number(8);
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
};

// A new file, in place of one a stopped run left (the name, not what a link there points to).
std::unique_ptr<DurableFile> newFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(hostPath(path), ignored);
  return std::make_unique<DurableFile>(path, DurableFile::Mode::create);
}

UndoFileReader::Header checkedHeader(UndoFileReader& reader, const std::string& imagePath, const std::string& undoPath) {
  const UndoFileReader::Header header = reader.header();
  const std::uint64_t imageSize = DurableFile(imagePath, DurableFile::Mode::read).Size();
  if (imageSize != header.imageSize) {
    throw ImageError(undoPath, "it was written for an image of " + std::to_string(header.imageSize) +
                                   " bytes, and " + imagePath + " has " + std::to_string(imageSize));
  }
  return header;
}

}  // namespace

std::string undoFileOf(const std::string& imagePath) { return imagePath + ".tarvex-undo"; }

UndoFileWriter::UndoFileWriter(const std::string& imagePath, std::uint32_t sectorBytes, const std::string& command,
                               AfterWrite afterWrite)
    : imagePath(imagePath),
      finalPath(undoFileOf(imagePath)),
      partialPath(finalPath + ".partial"),
      sectorBytes(sectorBytes),
      afterWrite(std::move(afterWrite)),
      image(imagePath, DurableFile::Mode::read),
      file(newFile(partialPath)),
      buffer(std::make_unique_for_overwrite<std::uint8_t[]>(bufferBytes)) {
  put(signature.data(), signature.size());
  putNumber(version, 4);
  putNumber(sectorBytes, 4);
  putNumber(image.Size(), 8);
  putNumber(command.size(), 4);
  put(command.data(), command.size());
}

UndoFileWriter::~UndoFileWriter() {
  if (committed) return;
  file.reset();
  std::error_code ignored;
  std::filesystem::remove(hostPath(partialPath), ignored);
}

void UndoFileWriter::put(const void* data, std::size_t size) {
  checksum.add(static_cast<const std::uint8_t*>(data), size);
  if (size > bufferBytes - used) writeBuffer();
  if (size > bufferBytes) {
    file->writeAt(written, data, size);
    written += size;
    call(afterWrite);
    return;
  }
  std::memcpy(buffer.get() + used, data, size);
  used += size;
}

void UndoFileWriter::putNumber(std::uint64_t value, std::size_t size) {
  std::uint8_t raw[8] = {};
  for (std::size_t i = 0; i < size; ++i) raw[i] = static_cast<std::uint8_t>(value >> (8 * i));
  put(raw, size);
}

void UndoFileWriter::writeBuffer() {
  if (used == 0) return;
  file->writeAt(written, buffer.get(), used);
  written += used;
  used = 0;
  call(afterWrite);
}

void UndoFileWriter::write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> now(bytes.size());
  image.readAt(firstSector * sectorBytes, now.data(), now.size());
  for (std::size_t offset = 0; offset < bytes.size(); offset += sectorBytes) {
    const std::uint64_t sector = firstSector + offset / sectorBytes;
    if (std::memcmp(now.data() + offset, bytes.data() + offset, sectorBytes) == 0) {
      endRun();
      continue;
    }
    if (runCount == maxRunSectors || (runCount > 0 && sector != runFirst + runCount)) endRun();
    if (runCount == 0) runFirst = sector;
    ++runCount;
    runOld.insert(runOld.end(), now.begin() + static_cast<std::ptrdiff_t>(offset),
                  now.begin() + static_cast<std::ptrdiff_t>(offset + sectorBytes));
    runNew.insert(runNew.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset + sectorBytes));
  }
}

void UndoFileWriter::endRun() {
  if (runCount == 0) return;
  put(&recordMark, 1);
  putNumber(runFirst, 8);
  putNumber(runCount, 4);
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
  put(&endMark, 1);
  putNumber(records, 8);
  putNumber(sectorsChanged, 8);
  putNumber(checksum.Value(), 8);
  writeBuffer();
  file->flushToDisk();
  file.reset();
  call(afterWrite);
  std::error_code error;
  std::filesystem::rename(hostPath(partialPath), hostPath(finalPath), error);
  if (error) throw ImageError(finalPath, "cannot create the undo file: " + error.message());
  committed = true;
  flushFolderOf(finalPath);
  call(afterWrite);
}

UndoFileSummary checkUndoFile(const std::string& imagePath) {
  const std::string undoPath = undoFileOf(imagePath);
  UndoFileReader reader(undoPath);
  return reader.records(checkedHeader(reader, imagePath, undoPath), nullptr);
}

UndoFileSummary applyUndoFile(const std::string& imagePath, UndoDirection direction, const AfterWrite& afterWrite) {
  const std::string undoPath = undoFileOf(imagePath);
  // The whole file is checked before the image is touched.
  checkUndoFile(imagePath);
  UndoFileSummary summary;
  {
    UndoFileReader reader(undoPath);
    const UndoFileReader::Header header = checkedHeader(reader, imagePath, undoPath);
    DurableFile image(imagePath, DurableFile::Mode::update);
    summary = reader.records(header, [&](std::uint64_t first, std::uint32_t, const std::vector<std::uint8_t>& before,
                                         const std::vector<std::uint8_t>& after) {
      const std::vector<std::uint8_t>& bytes = direction == UndoDirection::forward ? after : before;
      image.writeAt(first * header.sectorBytes, bytes.data(), bytes.size());
      call(afterWrite);
    });
    image.flushToDisk();
    call(afterWrite);
  }
  // Closed first: Windows removes no file that is open.
  std::error_code error;
  std::filesystem::remove(hostPath(undoPath), error);
  if (error) throw ImageError(undoPath, "cannot remove the undo file: " + error.message());
  flushFolderOf(undoPath);
  call(afterWrite);
  return summary;
}
