#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "image/io/DurableFile.h"
#include "image/io/HostSystem.h"
#include "image/io/SectorSink.h"
#include "image/undo/UndoPlace.h"

// The undo file of a change of an image holds, for every sector the change
// will write, the bytes there now and the bytes the change puts there, with
// the folder or table each sector belongs to, and what disk the change is
// for: the image's identity, its size and a fingerprint of its boot sector
// and FAT in use. It is complete and on the disk before the image is
// touched, and removed once the image holds the change and is on the disk
// too. While it exists the image may be half changed: it can be put back
// byte for byte, and nothing else may work on the image.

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

// Where the fingerprints of a disk lie: its boot sector, and its FAT in use.
struct DiskFingerprintPlace {
  std::uint64_t fatFirstSector = 0;
  std::uint64_t fatSectors = 0;
};

struct DiskFingerprints {
  std::uint64_t bootSector = 0;
  std::uint64_t fat = 0;
};

// Checksums of the boot sector and of the FAT in use, leaving out the
// sectors in skipped (sorted): those the change writes, which undo checks
// one by one.
DiskFingerprints diskFingerprints(DurableFile& image, std::uint32_t sectorBytes, const DiskFingerprintPlace& place,
                                  const std::vector<std::uint64_t>& skipped);

struct UndoFileSettings {
  std::uint32_t sectorBytes = 512;
  DiskFingerprintPlace fingerprinted;
  std::string command;  // what makes the change ("restore"), for messages
  AfterWrite afterWrite;
};

// Takes a planned change, sector by sector, into a new undo file at place,
// reading the bytes there now from image (opened for writing, and held).
// Sectors the change leaves as they are go nowhere. The file bears a
// temporary name until commit; given up before that (destroyed, or the
// program stopped by Ctrl+C or TERM), it removes it and its note.
class UndoFileWriter final : public SectorSink {
 public:
  UndoFileWriter(DurableFile& image, const UndoPlace& place, UndoFileSettings settings);
  ~UndoFileWriter() override;
  UndoFileWriter(const UndoFileWriter&) = delete;
  UndoFileWriter& operator=(const UndoFileWriter&) = delete;

  void enterPlace(const std::string& place) override;
  void write(std::uint64_t firstSector, std::span<const std::uint8_t> bytes) override;
  // The change makes the image size bytes long (never shorter): sectors
  // past its end may be written, and read as zeros until they are.
  void growTo(std::uint64_t size);
  std::uint64_t SectorsChanged() const { return sectorsChanged + runCount; }
  // Completes the file, puts it on the disk and gives it its name.
  void commit();

 private:
  void endRun();
  // Whether the sector at offset lies in a hole of the image file.
  bool inHoleOfImage(std::uint64_t offset);
  void put(const void* data, std::size_t size);
  void putNumber(std::uint64_t value, std::size_t size);
  void writeBuffer();

  DurableFile& image;
  UndoPlace place;
  UndoFileSettings settings;
  std::unique_ptr<FilesRemovedOnStop> removedOnStop;  // until the undo file is complete
  UndoNote note;
  std::unique_ptr<DurableFile> file;
  std::unique_ptr<std::uint8_t[]> buffer;  // of bufferBytes, filled only as far as used
  std::size_t used = 0;
  std::uint64_t written = 0;
  UndoChecksum checksum;
  std::string currentPlace;
  bool placeWritten = true;  // no place before the first
  std::uint64_t runFirst = 0;
  std::uint32_t runCount = 0;
  bool runInHole = false;
  bool runPastEnd = false;
  std::uint64_t imageSize = 0;  // before the change
  std::uint64_t sizeAfter = 0;
  DurableFile::Extent extent;  // of the image, from extentStart on
  std::uint64_t extentStart = 0;
  std::vector<std::uint8_t> runOld;
  std::vector<std::uint8_t> runNew;
  std::vector<std::uint64_t> fingerprinted;  // changed sectors among those of the fingerprint
  std::uint64_t records = 0;
  std::uint64_t sectorsChanged = 0;
  bool committed = false;
};

// What an undo file says of itself and of the disk it was written for.
struct UndoFileHeader {
  std::string command;
  std::uint32_t sectorBytes = 0;
  ImageIdentity identity;  // without its key
  std::uint64_t imageSize = 0;
  std::uint64_t imageSizeAfter = 0;  // the change makes the image this long (in the summary: from the trailer)
  DiskFingerprintPlace fingerprinted;
};

struct UndoFileSummary {
  UndoFileHeader header;
  std::uint64_t sectors = 0;
  DiskFingerprints fingerprints;  // as the change found the disk
};

// A run of sectors of an undo file.
struct UndoRecord {
  std::uint32_t sectorBytes = 0;
  std::uint64_t first = 0;
  std::uint32_t count = 0;
  bool inHole = false;   // the sectors lay in a hole of the image file before the change
  bool pastEnd = false;  // the sectors lay past the end of the image file, which the change makes longer
  const std::string& place;
  std::span<const std::uint8_t> before;
  std::span<const std::uint8_t> after;
};

// Reads the whole undo file, handing each record to onRecord (when given)
// as it comes. Throws ImageError naming the file when it is damaged or cut
// short.
UndoFileSummary readUndoFile(const std::string& path, const std::function<void(const UndoRecord&)>& onRecord);
