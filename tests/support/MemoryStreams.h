#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "mainwindow/listfile/ByteStreams.h"

// Reads the bytes of a string.
class MemoryInputStream final : public InputStream {
 public:
  explicit MemoryInputStream(std::string bytes) : bytes(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override;

 private:
  std::string bytes;
  std::size_t position = 0;
};

// Collects written bytes; once it holds capacity bytes, writes stop short.
class MemoryOutputStream : public OutputStream {
 public:
  explicit MemoryOutputStream(std::size_t capacity = std::numeric_limits<std::size_t>::max()) : capacity(capacity) {}
  std::size_t Write(const void* buffer, std::size_t count) override;
  const std::string& Bytes() const { return bytes; }

 private:
  std::string bytes;
  std::size_t capacity;
};
