#include "engine/batchFile.h"

#include <algorithm>
#include <utility>

#include "engine/BatchLines.h"
#include "engine/EInOutError.h"

namespace {
// Windows will not write over a file with these; the batch file is replaced all the same, by a normal one.
constexpr std::uint32_t protectedBits = faReadOnly | faHidden | faSysFile;
}  // namespace

TBatchFile::TBatchFile(FileSystem& fileSystem) : fileSystem(fileSystem) {}

void TBatchFile::init(const std::string& name) {
  fileName = name;
  temporaryName.clear();
  standIn = false;
  clearedAttributes = 0;
  ioError = 0;
  deleteOnClose = false;
  renameCount = 0;
  longLines = false;
  buffer.clear();
  buffer.reserve(bufferSize);
  std::uint32_t error = 0;
  std::uint32_t attributes = 0;
  if (fileSystem.fileAttributes(fileName, attributes)) {
    if (attributes & faDirectory) {
      ioError = static_cast<std::int32_t>(errorAccessDenied);
      return;
    }
    // Cleared now, so that the earlier file can be replaced and shows as
    // normal while its own tree is walked, as the file being written always has.
    if (attributes & protectedBits) {
      error = fileSystem.setFileAttributes(fileName, attributes & ~protectedBits);
      if (error != 0) {
        ioError = static_cast<std::int32_t>(error);
        return;
      }
      clearedAttributes = attributes & protectedBits;
    }
  } else {
    std::unique_ptr<OutputFile> standInFile = fileSystem.createNewFile(fileName, error);
    if (standInFile) error = standInFile->close();
    standIn = standInFile != nullptr;
    if (error != 0) {
      restoreEarlierFile();
      ioError = static_cast<std::int32_t>(error);
      return;
    }
  }
  textFile = fileSystem.createTemporaryBeside(fileName, temporaryName, error);
  if (!textFile) {
    temporaryName.clear();
    restoreEarlierFile();
    ioError = static_cast<std::int32_t>(error);
    return;
  }
  for (const std::string_view line : batchHeaderLines) writeLine(line);
}

void TBatchFile::writeLine(std::string_view text) {
  writeLineWith([text](std::string& line) { line += text; });
}

void TBatchFile::writeBlock(std::string_view lines) {
  if (ioError != 0) return;
  buffer.append(lines);
  if (buffer.size() >= bufferSize) flush();
}

void TBatchFile::endLine() {
  buffer += "\r\n";
  if (buffer.size() >= bufferSize) flush();
}

void TBatchFile::flush() {
  if (buffer.empty()) return;
  if (const std::uint32_t error = textFile->write(buffer.data(), buffer.size())) {
    throw EInOutError(EInOutError::Operation::write, error, fileName);
  }
  buffer.clear();
}

void TBatchFile::close() {
  if (ioError != 0 || !textFile) return;
  writeLine(restoredCountLine(renameCount));
  for (const std::string_view line : batchFooterEnd) writeLine(line);
  flush();
  const std::uint32_t closeError = textFile->close();
  textFile.reset();
  if (closeError != 0) throw EInOutError(EInOutError::Operation::close, closeError, fileName);
  if (longLines && !deleteOnClose) addLongLinesNote();
  if (deleteOnClose) {
    if (const std::uint32_t error = restoreEarlierFile()) {
      throw EInOutError(EInOutError::Operation::remove, error, fileName);
    }
    return;
  }
  if (const std::uint32_t error = fileSystem.replaceFile(temporaryName, fileName)) {
    throw EInOutError(EInOutError::Operation::replace, error, fileName);
  }
  temporaryName.clear();
  standIn = false;
  clearedAttributes = 0;
}

void TBatchFile::addLongLinesNote() {
  std::uint32_t error = 0;
  std::unique_ptr<InputFile> written = fileSystem.openForReading(temporaryName, error);
  if (!written) return;
  std::string noted;
  textFile = fileSystem.createTemporaryBeside(fileName, noted, error);
  if (!textFile) throw EInOutError(EInOutError::Operation::write, error, fileName);
  const std::string earlier = std::exchange(temporaryName, noted);
  try {
    writeLine(batchHeaderLines.front());
    for (const std::string_view line : longLinesNote) writeLine(line);
    // The rest as it was written, after the header's first line.
    std::size_t skip = batchHeaderLines.front().size() + 2;
    std::string block(bufferSize, '\0');
    for (;;) {
      std::size_t got = 0;
      if (const std::uint32_t readError = written->read(block.data(), block.size(), got)) {
        throw EInOutError(EInOutError::Operation::write, readError, fileName);
      }
      if (got == 0) break;
      const std::size_t skipped = std::min(skip, got);
      skip -= skipped;
      writeBlock(std::string_view(block).substr(skipped, got - skipped));
    }
    written.reset();  // closed, so that it can be deleted
    flush();
    const std::uint32_t closeError = textFile->close();
    textFile.reset();
    if (closeError != 0) throw EInOutError(EInOutError::Operation::close, closeError, fileName);
  } catch (...) {
    written.reset();
    fileSystem.deleteFile(earlier);
    throw;
  }
  if (const std::uint32_t deleteError = fileSystem.deleteFile(earlier)) {
    throw EInOutError(EInOutError::Operation::remove, deleteError, fileName);
  }
}

std::uint32_t TBatchFile::discard() {
  buffer.clear();
  textFile.reset();
  return ioError != 0 ? 0 : restoreEarlierFile();
}

std::uint32_t TBatchFile::restoreEarlierFile() {
  std::uint32_t firstError = 0;
  const auto keep = [&firstError](std::uint32_t error) {
    if (firstError == 0) firstError = error;
  };
  if (!temporaryName.empty()) keep(fileSystem.deleteFile(temporaryName));
  if (standIn) keep(fileSystem.deleteFile(fileName));
  if (clearedAttributes != 0) {
    std::uint32_t attributes = 0;
    if (fileSystem.fileAttributes(fileName, attributes)) {
      keep(fileSystem.setFileAttributes(fileName, attributes | clearedAttributes));
    }
  }
  temporaryName.clear();
  standIn = false;
  clearedAttributes = 0;
  return firstError;
}
