#include "engine/batchFile.h"

#include "engine/BatchLines.h"
#include "engine/EInOutError.h"

namespace {
constexpr std::size_t bufferSize = 64 * 1024;
}

TBatchFile::TBatchFile(FileSystem& fileSystem) : fileSystem(fileSystem) {}

void TBatchFile::init(const std::string& name) {
  fileName = name;
  ioError = 0;
  deleteOnClose = false;
  renameCount = 0;
  buffer.clear();
  buffer.reserve(bufferSize);
  std::uint32_t error = 0;
  textFile = fileSystem.createFile(fileName, error);
  if (!textFile && error == errorAccessDenied) textFile = replaceHiddenOrSystemFile(error);
  ioError = textFile ? 0 : static_cast<std::int32_t>(error);
  if (ioError != 0) return;
  for (const std::string_view line : batchHeaderLines) writeLine(line);
}

// Windows will not replace a hidden or system file with a normal one; the
// batch file is replaced all the same, and the new one is normal.
std::unique_ptr<OutputFile> TBatchFile::replaceHiddenOrSystemFile(std::uint32_t& error) {
  constexpr std::uint32_t protectedBits = faHidden | faSysFile;
  std::uint32_t attributes = 0;
  if (!fileSystem.fileAttributes(fileName, attributes) || !(attributes & protectedBits)) return nullptr;
  if (fileSystem.setFileAttributes(fileName, attributes & ~protectedBits) != 0) return nullptr;
  std::unique_ptr<OutputFile> file = fileSystem.createFile(fileName, error);
  if (!file) fileSystem.setFileAttributes(fileName, attributes);
  return file;
}

void TBatchFile::writeLine(std::string_view text) {
  if (ioError != 0) return;
  buffer += text;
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
  writeLine("pause");
  writeLine(":END");
  flush();
  const std::uint32_t closeError = textFile->close();
  textFile.reset();
  if (closeError != 0) throw EInOutError(EInOutError::Operation::close, closeError, fileName);
  if (!deleteOnClose) return;
  if (const std::uint32_t error = fileSystem.deleteFile(fileName)) {
    throw EInOutError(EInOutError::Operation::remove, error, fileName);
  }
}

std::uint32_t TBatchFile::discard() {
  buffer.clear();
  textFile.reset();
  return ioError != 0 ? 0 : fileSystem.deleteFile(fileName);
}
