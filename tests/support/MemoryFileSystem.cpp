#include "tests/support/MemoryFileSystem.h"

#include <algorithm>
#include <cctype>

class MemoryFileSystem::Search final : public FileSearch {
 public:
  Search(MemoryFileSystem& owner, std::vector<FindData> entries) : owner(owner), entries(std::move(entries)) {}
  ~Search() override {
    const MutexLock guard(owner.lock);
    --owner.searches;
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  bool findNext(FindData& entry) override {
    if (next >= entries.size()) return false;
    entry = entries[next++];
    return true;
  }

 private:
  MemoryFileSystem& owner;
  std::vector<FindData> entries;
  std::size_t next = 1;
};

class MemoryFileSystem::Output final : public OutputFile {
 public:
  Output(MemoryFileSystem& owner, std::string path, std::string failureKey)
      : owner(owner), path(std::move(path)), failureKey(std::move(failureKey)) {}
  ~Output() override {
    const MutexLock guard(owner.lock);
    --owner.outputs;
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::uint32_t write(const char* data, std::size_t size) override {
    const MutexLock guard(owner.lock);
    std::string& content = owner.files[path];
    if (const auto failure = owner.writeFailures.find(failureKey); failure != owner.writeFailures.end()) {
      const std::size_t room =
          failure->second.afterBytes > content.size() ? failure->second.afterBytes - content.size() : 0;
      if (size > room) {
        content.append(data, room);
        return failure->second.error;
      }
    }
    content.append(data, size);
    return 0;
  }

  std::uint32_t close() override {
    const MutexLock guard(owner.lock);
    const auto failure = owner.closeFailures.find(failureKey);
    return failure == owner.closeFailures.end() ? 0 : failure->second;
  }

 private:
  MemoryFileSystem& owner;
  std::string path;
  std::string failureKey;
};

MemoryFileSystem::Listing& MemoryFileSystem::Listing::add(FindData entry) {
  byName.emplace(key(entry.cFileName), entries.size());
  if (!entry.cAlternateFileName.empty()) byName.emplace(key(entry.cAlternateFileName), entries.size());
  entries.push_back(std::move(entry));
  return *this;
}

MemoryFileSystem::Listing& MemoryFileSystem::Listing::dots() {
  return add({faDirectory, ".", ""}).add({faDirectory, "..", ""});
}

MemoryFileSystem::Listing& MemoryFileSystem::Listing::file(std::string longName, std::string shortName,
                                                           std::uint32_t attributes) {
  return add({attributes, std::move(longName), std::move(shortName)});
}

MemoryFileSystem::Listing& MemoryFileSystem::Listing::folder(std::string longName, std::string shortName,
                                                             std::uint32_t extraAttributes) {
  return add({faDirectory | extraAttributes, std::move(longName), std::move(shortName)});
}

MemoryFileSystem::Listing& MemoryFileSystem::Listing::outsideCodePage() {
  entries.back().namesExact = false;
  return *this;
}

MemoryFileSystem::Listing& MemoryFileSystem::Listing::failListings(std::vector<std::uint32_t> errors) {
  listingErrors.assign(errors.begin(), errors.end());
  return *this;
}

std::string MemoryFileSystem::key(const std::string& path) {
  std::string upper = path;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

std::string MemoryFileSystem::folderKey(const std::string& upperPath) const {
  if (folders.contains(upperPath)) return upperPath;
  std::size_t end = upperPath.find('\\');
  if (end == std::string::npos) return upperPath;
  std::string resolved = upperPath.substr(0, end + 1);
  for (std::size_t start = end + 1; (end = upperPath.find('\\', start)) != std::string::npos; start = end + 1) {
    const std::string component = upperPath.substr(start, end - start);
    const auto parent = folders.find(resolved);
    if (parent == folders.end()) return upperPath;
    const auto named = parent->second.byName.find(component);
    resolved +=
        (named == parent->second.byName.end() ? component : key(parent->second.entries[named->second].cFileName)) +
        '\\';
  }
  return resolved;
}

MemoryFileSystem::Listing& MemoryFileSystem::folder(const std::string& path) {
  const MutexLock guard(lock);
  std::string listingKey = key(path);
  if (!listingKey.ends_with('\\')) listingKey += '\\';
  return folders[listingKey];
}

std::optional<std::string> MemoryFileSystem::file(const std::string& path) const {
  const MutexLock guard(lock);
  const auto found = files.find(key(path));
  if (found == files.end()) return std::nullopt;
  return found->second;
}

void MemoryFileSystem::putFile(const std::string& path, std::string content, std::uint32_t attributes) {
  const MutexLock guard(lock);
  files[key(path)] = std::move(content);
  attributesOfFiles[key(path)] = attributes;
}

void MemoryFileSystem::failCreate(const std::string& path, std::uint32_t error) {
  const MutexLock guard(lock);
  createFailures[key(path)] = error;
}

void MemoryFileSystem::failWrite(const std::string& path, std::size_t afterBytes, std::uint32_t error) {
  const MutexLock guard(lock);
  writeFailures[key(path)] = {afterBytes, error};
}

void MemoryFileSystem::failClose(const std::string& path, std::uint32_t error) {
  const MutexLock guard(lock);
  closeFailures[key(path)] = error;
}

void MemoryFileSystem::failReplace(const std::string& path, std::uint32_t error) {
  const MutexLock guard(lock);
  replaceFailures[key(path)] = error;
}

void MemoryFileSystem::failDelete(const std::string& path, std::uint32_t error) {
  const MutexLock guard(lock);
  deleteFailures[key(path)] = error;
}

std::vector<std::string> MemoryFileSystem::filePaths() const {
  const MutexLock guard(lock);
  std::vector<std::string> paths;
  for (const auto& [path, content] : files) paths.push_back(path);
  return paths;
}

int MemoryFileSystem::openSearches() const {
  const MutexLock guard(lock);
  return searches;
}

int MemoryFileSystem::openFiles() const {
  const MutexLock guard(lock);
  return outputs;
}

std::unique_ptr<FileSearch> MemoryFileSystem::findFirst(const std::string& pattern, FindData& entry,
                                                        std::uint32_t& error) {
  const MutexLock guard(lock);
  const std::string patternKey = key(pattern);
  const std::size_t slash = patternKey.rfind('\\');
  const std::string name = patternKey.substr(slash + 1);
  const auto found = folders.find(folderKey(patternKey.substr(0, slash + 1)));
  if (slash == std::string::npos || found == folders.end()) {
    error = errorPathNotFound;
    return nullptr;
  }
  Listing& listing = found->second;
  std::vector<FindData> matches;
  if (name == "*.*") {
    if (!listing.listingErrors.empty()) {
      error = listing.listingErrors.front();
      listing.listingErrors.pop_front();
      if (error != 0) return nullptr;
    }
    matches = listing.entries;
  } else if (const auto named = listing.byName.find(name); named != listing.byName.end()) {
    matches.push_back(listing.entries[named->second]);
  }
  if (matches.empty()) {
    error = errorFileNotFound;
    return nullptr;
  }
  error = 0;
  entry = matches.front();
  ++searches;
  return std::make_unique<Search>(*this, std::move(matches));
}

bool MemoryFileSystem::folderExists(const std::string& fileKey) const {
  return folders.contains(folderKey(fileKey.substr(0, fileKey.rfind('\\') + 1)));
}

std::unique_ptr<OutputFile> MemoryFileSystem::open(const std::string& fileKey, const std::string& failureKey,
                                                   std::uint32_t& error) {
  if (const auto failure = createFailures.find(failureKey); failure != createFailures.end()) {
    error = failure->second;
    return nullptr;
  }
  error = 0;
  files[fileKey].clear();
  attributesOfFiles[fileKey] = 0;
  ++outputs;
  return std::make_unique<Output>(*this, fileKey, failureKey);
}

std::unique_ptr<OutputFile> MemoryFileSystem::createNewFile(const std::string& path, std::uint32_t& error) {
  const MutexLock guard(lock);
  const std::string fileKey = key(path);
  if (!folderExists(fileKey)) {
    error = errorPathNotFound;
    return nullptr;
  }
  if (files.contains(fileKey)) {
    error = errorFileExists;
    return nullptr;
  }
  // Nothing is written to it: failures of writing the batch file are the temporary file's.
  if (const auto failure = createFailures.find(fileKey); failure != createFailures.end()) {
    error = failure->second;
    return nullptr;
  }
  return open(fileKey, "", error);
}

std::unique_ptr<OutputFile> MemoryFileSystem::createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                                    std::uint32_t& error) {
  const MutexLock guard(lock);
  const std::string fileKey = key(path);
  if (!folderExists(fileKey)) {
    error = errorPathNotFound;
    return nullptr;
  }
  std::string candidate;
  do {
    const std::string number = std::to_string(temporaryFiles++);
    candidate =
        fileKey.substr(0, fileKey.rfind('\\') + 1) + "TVX" + std::string(5 - number.size(), '0') + number + ".TMP";
  } while (files.contains(candidate));
  std::unique_ptr<OutputFile> file = open(candidate, fileKey, error);
  if (file) temporaryPath = candidate;
  return file;
}

namespace {

class MemoryInput final : public InputFile {
 public:
  explicit MemoryInput(std::string bytes) : bytes(std::move(bytes)) {}

  std::uint32_t read(char* data, std::size_t size, std::size_t& got) override {
    got = bytes.copy(data, size, at);
    at += got;
    return 0;
  }

 private:
  std::string bytes;
  std::size_t at = 0;
};

}  // namespace

std::unique_ptr<InputFile> MemoryFileSystem::openForReading(const std::string& path, std::uint32_t& error) {
  const MutexLock guard(lock);
  const auto found = files.find(key(path));
  if (found == files.end()) {
    error = errorFileNotFound;
    return nullptr;
  }
  error = 0;
  return std::make_unique<MemoryInput>(found->second);
}

std::uint32_t MemoryFileSystem::replaceFile(const std::string& temporaryPath, const std::string& path) {
  const MutexLock guard(lock);
  const std::string fileKey = key(path);
  if (const auto failure = replaceFailures.find(fileKey); failure != replaceFailures.end()) return failure->second;
  if (attributesOfFiles[fileKey] & faReadOnly) return errorAccessDenied;
  const auto temporary = files.find(key(temporaryPath));
  if (temporary == files.end()) return errorFileNotFound;
  files[fileKey] = std::move(temporary->second);
  files.erase(temporary);
  attributesOfFiles.erase(key(temporaryPath));
  attributesOfFiles[fileKey] = 0;
  return 0;
}

std::uint32_t MemoryFileSystem::deleteFile(const std::string& path) {
  const MutexLock guard(lock);
  const std::string fileKey = key(path);
  if (const auto failure = deleteFailures.find(fileKey); failure != deleteFailures.end()) {
    return failure->second;
  }
  attributesOfFiles.erase(fileKey);
  return files.erase(fileKey) == 1 ? 0 : errorFileNotFound;
}

bool MemoryFileSystem::fileAttributes(const std::string& path, std::uint32_t& attributes) {
  const MutexLock guard(lock);
  const std::string fileKey = key(path);
  if (!files.contains(fileKey)) return false;
  attributes = attributesOfFiles[fileKey];
  return true;
}

std::uint32_t MemoryFileSystem::setFileAttributes(const std::string& path, std::uint32_t attributes) {
  const MutexLock guard(lock);
  const std::string fileKey = key(path);
  if (!files.contains(fileKey)) return errorFileNotFound;
  attributesOfFiles[fileKey] = attributes;
  return 0;
}
