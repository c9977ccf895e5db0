#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/listfile/ByteStreams.h"

// The value tags of a component stream.
enum class TValueType : std::uint8_t {
  vaNull = 0x00,
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaString = 0x06,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaLString = 0x0C,
};

// Writes the values of a component stream through a buffer. Nothing reaches
// the stream for sure until FlushBuffer; a short write raises EWriteError.
class TWriter {
 public:
  explicit TWriter(OutputStream& stream) : stream(stream) {}

  void WriteSignature();
  // A name without tag: one length byte, at most 255 bytes of text.
  void WriteStr(std::string_view text);
  // In the smallest integer form that holds the value.
  void WriteInteger(std::int32_t value);
  void WriteBoolean(bool value);
  // Short below 256 bytes, long from 256 on.
  void WriteString(std::string_view text);
  void WriteListBegin() { WriteValue(TValueType::vaList); }
  void WriteListEnd() { WriteValue(TValueType::vaNull); }
  void WriteValue(TValueType value);
  void FlushBuffer();

 private:
  void write(const void* bytes, std::size_t count);

  OutputStream& stream;
  std::vector<char> buffer;
};

// Reads the values of a component stream through a buffer. The end of the
// data where bytes are needed raises EReadError "Stream read error", a value
// of the wrong kind EReadError "Invalid property value". Stored lengths are
// believed only as far as bytes arrive.
class TReader {
 public:
  explicit TReader(InputStream& stream) : stream(stream) {}

  // "TPF0", else "Invalid stream format".
  void ReadSignature();
  // Consumes a flags byte (F0 or above) and the child position it announces.
  void ReadPrefix();
  // A name without tag.
  std::string ReadStr();
  std::int32_t ReadInteger();
  std::string ReadString();
  void ReadListBegin() { CheckValue(TValueType::vaList); }
  void ReadListEnd() { CheckValue(TValueType::vaNull); }
  // Whether the next byte ends a list; it is not consumed.
  bool EndOfList();
  std::uint8_t ReadByte();

 private:
  void CheckValue(TValueType expected);
  std::uint8_t PeekByte();
  void read(void* bytes, std::size_t count);
  std::uint32_t readLittleEndian(std::size_t size);
  bool fill();

  InputStream& stream;
  std::vector<char> buffer;
  std::size_t position = 0;
};
