#include "image/tree/NameFolder.h"

#include <algorithm>
#include <filesystem>

#include "image/io/HostSystem.h"

NameFolder::NameFolder(std::vector<Entry> entries) : entries(std::move(entries)) {
  byName.reserve(2 * this->entries.size());
  for (std::size_t entry = 0; entry < this->entries.size(); ++entry) index(entry);
}

void NameFolder::index(std::size_t entry) {
  const Entry& each = entries[entry];
  byName.add(each.name, entry);
  if (!each.shortName.empty() && !sameName(each.shortName, each.name)) byName.add(each.shortName, entry);
}

void NameFolder::rename(std::size_t entry, const std::string& newName) {
  Entry& each = entries[entry];
  byName.remove(each.name, entry);
  if (!each.shortName.empty()) byName.remove(each.shortName, entry);
  each.name = newName;
  each.shortName.clear();
  index(entry);
}

NameFolder NameFolder::listed(FileSystem& fileSystem, const std::string& folder) {
  std::vector<Entry> entries;
  FindData entry;
  std::uint32_t error = 0;
  if (const auto search = fileSystem.findFirst(folder + "*.*", entry, error)) {
    do {
      if (entry.dwFileAttributes & faVolumeID || entry.cFileName == "." || entry.cFileName == "..") continue;
      entries.push_back({entry.cFileName, entry.cAlternateFileName, static_cast<std::uint8_t>(entry.dwFileAttributes),
                         entry.cFileName});
    } while (search->findNext(entry));
  }
  return NameFolder(std::move(entries));
}

NameFolder NameFolder::ofHostFolder(const std::string& folder) {
  std::vector<Entry> entries;
  for (const auto& each : std::filesystem::directory_iterator(hostPath(folder))) {
    const std::string name = each.path().filename().string();
    const bool isFolder = each.is_directory() && !each.is_symlink();
    entries.push_back({name, {}, isFolder ? attribute::folder : attribute::archive, name});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return NameFolder(std::move(entries));
}
