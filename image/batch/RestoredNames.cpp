#include "image/batch/RestoredNames.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/TempNameCounter.h"
#include "image/batch/BatchReader.h"
#include "image/fat/OemCodePage.h"
#include "image/io/HostSystem.h"

namespace {

// 64 bits, whatever the width of size_t: two of a million names share a hash about once in 10^7 scans.
std::uint64_t hashOf(std::string_view caseless) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : caseless) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  return hash ^ hash >> 29;
}

// The start the batch file at path was written for, as it writes it, and the hash of each name it
// gives back, to each; null for a file that is not there, or not one of ours.
std::optional<std::string> readRestoredNames(
    const std::string& path, const std::function<void(const std::string& start, std::uint64_t hash)>& each) {
  std::ifstream input(hostPath(path), std::ios::binary);
  if (!input) return std::nullopt;
  std::string start;
  try {
    BatchReader reader(input);
    for (BatchLine line; reader.next(line);) {
      if (line.kind == BatchLine::Kind::enteringFolder && start.empty()) start = line.path;
      // The first step of a two-step rename gives back no name.
      if (line.kind != BatchLine::Kind::ren || isTempName(line.target)) continue;
      const std::size_t slash = line.path.rfind('\\');
      const std::string folder = slash == std::string::npos ? std::string() : line.path.substr(0, slash + 1);
      each(start, hashOf(caselessName(folder + line.target)));
    }
  } catch (const BatchFormatError&) {
    return std::nullopt;
  }
  return start;
}

}  // namespace

RestoredNames RestoredNames::of(const std::string& path) {
  RestoredNames names;
  const std::optional<std::string> start =
      readRestoredNames(path, [&names](const std::string&, std::uint64_t hash) { names.hashes.push_back(hash); });
  if (!start) return {};
  names.start = caselessName(*start);
  std::sort(names.hashes.begin(), names.hashes.end());
  names.hashes.erase(std::unique(names.hashes.begin(), names.hashes.end()), names.hashes.end());
  return names;
}

RestoredNames::Missing RestoredNames::missingFrom(const std::string& path) const {
  Missing missing;
  const std::optional<std::string> otherStart =
      readRestoredNames(path, [&](const std::string& named, std::uint64_t hash) {
        missing.names += caselessName(named) == start && !std::binary_search(hashes.begin(), hashes.end(), hash);
      });
  if (!otherStart) return {};
  missing.start = *otherStart;
  return missing;
}

namespace {

bool sameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(hostPath(a), std::ios::binary);
  std::ifstream second(hostPath(b), std::ios::binary);
  std::vector<char> one(1 << 16);
  std::vector<char> other(one.size());
  while (first && second) {
    first.read(one.data(), static_cast<std::streamsize>(one.size()));
    second.read(other.data(), static_cast<std::streamsize>(other.size()));
    if (first.gcount() != second.gcount() || !std::equal(one.begin(), one.begin() + first.gcount(), other.begin())) {
      return false;
    }
  }
  return first.eof() && second.eof();
}

}  // namespace

RestoredNames::Missing namesLostBy(const std::string& newPath, const std::string& oldPath) {
  if (hostEntryAt(hostPath(oldPath)) != HostEntry::file || sameBytes(newPath, oldPath)) return {};
  return RestoredNames::of(newPath).missingFrom(oldPath);
}
