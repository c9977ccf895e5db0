/*
 * Holds list files in a map keyed by the exact path, so letter case matters here. A save goes
 * through createBeside, which adds an empty temporary file, then a Writer that appends straight
 * into the map, then replace, which moves the bytes to the final path. Writers refer to their
 * owner and must not outlive it.
 */
#include "tests/support/MemoryListFiles.h"

#include <algorithm>

#include "tests/support/MemoryStreams.h"

namespace {
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

class MemoryListFiles::Writer final : public ListOutputFile {
 public:
  Writer(MemoryListFiles& owner, std::string path) : owner(owner), path(std::move(path)) { ++owner.openWriters; }
  ~Writer() override {
    // A closed writer has already been counted out; one dropped without close is counted here. For
    // the same reason close may be called only once.
    if (!closed) --owner.openWriters;
  }

  std::size_t Write(const void* buffer, std::size_t count) override {
    std::string& bytes = owner.files[path];
    // Without a limit the capacity is just what this write needs. With a limit of 10 and 8 bytes
    // held, a write of 5 stores 2 and returns 2. The inner min keeps the subtraction from wrapping
    // when the file already exceeds the limit.
    const std::size_t capacity = owner.writeCapacity.value_or(bytes.size() + count);
    const std::size_t step = std::min(count, capacity - std::min(capacity, bytes.size()));
    bytes.append(static_cast<const char*>(buffer), step);
    return step;
  }

  bool close() override {
    closed = true;
    --owner.openWriters;
    return !owner.closeFails;
  }

 private:
  MemoryListFiles& owner;
  std::string path;
  bool closed = false;
};

std::unique_ptr<InputStream> MemoryListFiles::openForReading(const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end()) return nullptr;
  // The stream gets its own copy, so later changes to the file do not reach it.
  return std::make_unique<MemoryInputStream>(found->second);
}

std::unique_ptr<ListOutputFile> MemoryListFiles::createBeside(const std::string& path, std::string& temporaryPath) {
  const std::string folder = folderOf(path);
  if (uncreatable.contains(folder)) return nullptr;
  // The first temporary file for "C:\A\list.txt" is "C:\A\lfn1.tmp".
  temporaryPath = folder + "\\lfn" + std::to_string(++temporaryCount) + ".tmp";
  files[temporaryPath].clear();
  return std::make_unique<Writer>(*this, temporaryPath);
}

bool MemoryListFiles::replace(const std::string& temporaryPath, const std::string& path) {
  if (replaceFails || !files.contains(temporaryPath)) return false;
  files[path] = std::move(files[temporaryPath]);
  files.erase(temporaryPath);
  return true;
}

void MemoryListFiles::remove(const std::string& path) { files.erase(path); }

std::optional<std::string> MemoryListFiles::file(const std::string& path) const {
  const auto found = files.find(path);
  if (found == files.end()) return std::nullopt;
  return found->second;
}
