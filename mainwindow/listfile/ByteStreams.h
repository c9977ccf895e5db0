#pragma once

#include <cstddef>

// Where list bytes come from: a file in the program, memory in tests.
class InputStream {
 public:
  virtual ~InputStream() = default;
  // Up to count bytes; fewer only at the end of the data or on a failure.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
};

// Where list bytes go.
class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // The number of bytes written; fewer than count is a failure.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
};
