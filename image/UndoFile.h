#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "image/DurableFile.h"
#include "image/SectorSink.h"

// The undo file beside an image ("disk.img.tarvex-undo") holds, for every
// sector a change of the image will write, the bytes there now and the
// bytes the change puts there. It is complete and on the disk before the
// image is touched, and removed once the image holds the change and is on
// the disk too. While it exists the image may be half changed: it can be
// put back byte for byte, and nothing else may work on the image.
std::string undoFileOf(const std::string& imagePath);

// Called after each write to a file; tests stop the program there.
using AfterWrite = std::function<void()>;

// The checksum that closes an undo file.
class UndoChecksum {
 public:
  void add(const std::uint8_t* bytes, std::size_t size);
  std::uint64_t Value() const;

 private:
  void addByte(std::uint8_t byte);

  std::uint64_t value = 0xCBF29CE484222325;
  std::uint64_t word = 0;
  std::size_t filled = 0;
};

// Takes a planned change, sector by sector, into a new undo file. Sectors
// the change leaves as they are go nowhere. The file bears a temporary name
// until commit; destroyed before that, it removes it.
class UndoFileWriter final : public SectorSink {
 public:
  // command: what makes the change ("restore"), for the message of undo.
  UndoFileWriter(const std::string& imagePath, std::uint32_t sectorBytes, const std::string& command,
                 AfterWrite afterWrite);
  ~UndoFileWriter() override;
  UndoFileWriter(const UndoFileWriter&) = delete;
  UndoFileWriter& operator=(const UndoFileWriter&) = delete;

  void write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) override;
  std::uint64_t SectorsChanged() const { return sectorsChanged + runCount; }
  // Completes the file, puts it on the disk and gives it its name.
  void commit();

 private:
  void endRun();
  void put(const void* data, std::size_t size);
  void putNumber(std::uint64_t value, std::size_t size);
  void writeBuffer();

  std::string imagePath;
  std::string finalPath;
  std::string partialPath;
  std::uint32_t sectorBytes;
  AfterWrite afterWrite;
  DurableFile image;
  std::unique_ptr<DurableFile> file;
  std::unique_ptr<std::uint8_t[]> buffer;  // of bufferBytes, filled only as far as used
  std::size_t used = 0;
  std::uint64_t written = 0;
  UndoChecksum checksum;
  std::uint64_t runFirst = 0;
  std::uint32_t runCount = 0;
  std::vector<std::uint8_t> runOld;
  std::vector<std::uint8_t> runNew;
  std::uint64_t records = 0;
  std::uint64_t sectorsChanged = 0;
  bool committed = false;
};

// What a whole undo file says of itself. Throws ImageError naming the undo
// file when it is damaged or cut short, or when the image is not the size it
// was written for.
struct UndoFileSummary {
  std::string command;
  std::uint64_t sectors = 0;
};
UndoFileSummary checkUndoFile(const std::string& imagePath);

enum class UndoDirection { forward, back };

// Writes into the image the new bytes the undo file holds (forward: the
// change) or the bytes they replace (back: undo), puts the image on the
// disk, then removes the undo file. Returns what the file said of itself.
// On an error (ImageError) the undo file stays.
UndoFileSummary applyUndoFile(const std::string& imagePath, UndoDirection direction, const AfterWrite& afterWrite);
