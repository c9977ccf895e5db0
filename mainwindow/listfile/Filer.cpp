#include "mainwindow/listfile/Filer.h"

#include <algorithm>
#include <cstring>

#include "mainwindow/listfile/StreamErrors.h"

namespace {

constexpr char signature[4] = {'T', 'P', 'F', '0'};
constexpr std::size_t bufferSize = 4096;
// A long string grows by at most this much before its bytes have arrived.
constexpr std::size_t stringChunk = 64 * 1024;

}  // namespace

void TWriter::WriteSignature() { write(signature, sizeof signature); }

void TWriter::WriteStr(std::string_view text) {
  const auto length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255));
  write(&length, 1);
  write(text.data(), length);
}

void TWriter::WriteInteger(std::int32_t value) {
  if (value >= -128 && value <= 127) {
    WriteValue(TValueType::vaInt8);
    const auto byte = static_cast<std::int8_t>(value);
    write(&byte, 1);
    return;
  }
  const bool fitsInt16 = value >= -32768 && value <= 32767;
  WriteValue(fitsInt16 ? TValueType::vaInt16 : TValueType::vaInt32);
  const auto bits = static_cast<std::uint32_t>(value);
  const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                         static_cast<char>(bits >> 24)};
  write(bytes, fitsInt16 ? 2 : 4);
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse); }

void TWriter::WriteString(std::string_view text) {
  if (text.size() <= 255) {
    WriteValue(TValueType::vaString);
    WriteStr(text);
    return;
  }
  WriteValue(TValueType::vaLString);
  const auto length = static_cast<std::uint32_t>(text.size());
  const char bytes[4] = {static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(length >> 16),
                         static_cast<char>(length >> 24)};
  write(bytes, 4);
  write(text.data(), text.size());
}

void TWriter::WriteValue(TValueType value) {
  const auto byte = static_cast<std::uint8_t>(value);
  write(&byte, 1);
}

void TWriter::FlushBuffer() {
  if (buffer.empty()) return;
  const std::size_t count = buffer.size();
  const std::size_t written = stream.Write(buffer.data(), count);
  buffer.clear();
  if (written != count) throw EWriteError();
}

void TWriter::write(const void* bytes, std::size_t count) {
  const auto* first = static_cast<const char*>(bytes);
  if (buffer.size() + count > bufferSize) FlushBuffer();
  if (count > bufferSize) {
    if (stream.Write(first, count) != count) throw EWriteError();
    return;
  }
  buffer.insert(buffer.end(), first, first + count);
}

void TReader::ReadSignature() {
  char bytes[sizeof signature];
  read(bytes, sizeof bytes);
  if (std::memcmp(bytes, signature, sizeof bytes) != 0) throw EReadError(SInvalidImage);
}

void TReader::ReadPrefix() {
  const std::uint8_t flags = PeekByte();
  if (flags < 0xF0) return;
  ++position;
  constexpr std::uint8_t ffChildPos = 2;
  if ((flags & ffChildPos) != 0) ReadInteger();
}

std::string TReader::ReadStr() {
  std::string text(ReadByte(), '\0');
  read(text.data(), text.size());
  return text;
}

std::int32_t TReader::ReadInteger() {
  switch (static_cast<TValueType>(ReadByte())) {
    case TValueType::vaInt8:
      return static_cast<std::int8_t>(readLittleEndian(1));
    case TValueType::vaInt16:
      return static_cast<std::int16_t>(readLittleEndian(2));
    case TValueType::vaInt32:
      return static_cast<std::int32_t>(readLittleEndian(4));
    default:
      throw EReadError(SInvalidPropertyValue);
  }
}

std::string TReader::ReadString() {
  std::size_t length = 0;
  switch (static_cast<TValueType>(ReadByte())) {
    case TValueType::vaString:
      length = ReadByte();
      break;
    case TValueType::vaLString:
      length = readLittleEndian(4);
      break;
    default:
      throw EReadError(SInvalidPropertyValue);
  }
  // Grown as the bytes arrive, so a length running past the end of the data
  // fails before much memory is taken.
  std::string text;
  while (text.size() < length) {
    const std::size_t start = text.size();
    text.resize(start + std::min(length - start, stringChunk));
    read(text.data() + start, text.size() - start);
  }
  return text;
}

bool TReader::EndOfList() { return PeekByte() == static_cast<std::uint8_t>(TValueType::vaNull); }

std::uint8_t TReader::ReadByte() {
  const std::uint8_t byte = PeekByte();
  ++position;
  return byte;
}

void TReader::CheckValue(TValueType expected) {
  if (static_cast<TValueType>(ReadByte()) != expected) throw EReadError(SInvalidPropertyValue);
}

std::uint8_t TReader::PeekByte() {
  if (position == buffer.size() && !fill()) throw EReadError(SReadError);
  return static_cast<std::uint8_t>(buffer[position]);
}

void TReader::read(void* bytes, std::size_t count) {
  auto* out = static_cast<char*>(bytes);
  while (count > 0) {
    if (position == buffer.size() && !fill()) throw EReadError(SReadError);
    const std::size_t step = std::min(count, buffer.size() - position);
    std::memcpy(out, buffer.data() + position, step);
    position += step;
    out += step;
    count -= step;
  }
}

std::uint32_t TReader::readLittleEndian(std::size_t size) {
  unsigned char bytes[4] = {};
  read(bytes, size);
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool TReader::fill() {
  buffer.resize(bufferSize);
  const std::size_t got = stream.Read(buffer.data(), bufferSize);
  buffer.resize(got);
  position = 0;
  return got > 0;
}
