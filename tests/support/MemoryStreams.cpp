/*
 * Copies bytes between caller buffers and strings, moving fewer than asked when the input or the
 * capacity runs out.
 */
#include "tests/support/MemoryStreams.h"

#include <algorithm>

std::size_t MemoryInputStream::Read(void* buffer, std::size_t count) {
  const std::size_t step = std::min(count, bytes.size() - position);
  std::copy_n(bytes.data() + position, step, static_cast<char*>(buffer));
  position += step;
  return step;
}

std::size_t MemoryOutputStream::Write(const void* buffer, std::size_t count) {
  // Cannot wrap, because no write takes the string past capacity.
  const std::size_t step = std::min(count, capacity - bytes.size());
  bytes.append(static_cast<const char*>(buffer), step);
  return step;
}
