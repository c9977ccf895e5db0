#include "image/tree/NameTree.h"

#include <algorithm>
#include <filesystem>

#include "engine/NameRule.h"
#include "image/fat/OemCodePage.h"
#include "image/io/HostSystem.h"

namespace {

// Deeper than any walk goes: the restoration run stops 254 levels down.
constexpr int maxLevels = 256;

void readFolder(FileSystem& fileSystem, const std::string& folder, NameTree::Node& node, int level) {
  FindData entry;
  std::uint32_t error = 0;
  const auto search = fileSystem.findFirst(folder + "*.*", entry, error);
  if (!search) return;
  do {
    if (entry.dwFileAttributes & faVolumeID || entry.cFileName == "." || entry.cFileName == "..") continue;
    auto child = std::make_unique<NameTree::Node>();
    child->name = entry.cFileName;
    child->shortName = entry.cAlternateFileName;
    child->attributes = entry.dwFileAttributes;
    node.add(std::move(child));
  } while (search->findNext(entry));
  if (level >= maxLevels) return;
  for (const auto& child : node.Children()) {
    // A name no path can hold (a blank one, "\\") leads nowhere a batch file can go.
    if (child->IsFolder() && restorableName(child->name)) {
      readFolder(fileSystem, folder + child->name + "\\", *child, level + 1);
    }
  }
}

void readHost(const std::filesystem::path& folder, NameTree::Node& node, int level) {
  std::vector<std::unique_ptr<NameTree::Node>> children;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    auto child = std::make_unique<NameTree::Node>();
    child->name = entry.path().filename().string();
    child->attributes = entry.is_directory() && !entry.is_symlink() ? attribute::folder : attribute::archive;
    children.push_back(std::move(child));
  }
  std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
  for (auto& child : children) node.add(std::move(child));
  if (level >= maxLevels) return;
  for (const auto& child : node.Children()) {
    if (child->IsFolder()) readHost(folder / hostPath(child->name), *child, level + 1);
  }
}

void collect(const NameTree::Node& node, const std::string& prefix, std::vector<std::string>& paths) {
  std::vector<const NameTree::Node*> sorted;
  for (const auto& child : node.Children()) sorted.push_back(child.get());
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
  for (const NameTree::Node* child : sorted) {
    const std::string path = prefix + child->name + (child->IsFolder() ? "\\" : "");
    paths.push_back(path);
    if (child->IsFolder()) collect(*child, path, paths);
  }
}

}  // namespace

NameTree::Node* NameTree::Node::child(const std::string& wanted) const {
  Node* first = nullptr;
  const auto [from, to] = byName.equal_range(caselessName(wanted));
  for (auto each = from; each != to; ++each) {
    if (!first || each->second->order < first->order) first = each->second;
  }
  return first;
}

NameTree::Node& NameTree::Node::add(std::unique_ptr<Node> child) {
  child->order = children.size();
  Node& added = *children.emplace_back(std::move(child));
  index(added);
  return added;
}

void NameTree::Node::index(Node& child) {
  const std::string upperName = caselessName(child.name);
  byName.emplace(upperName, &child);
  if (!child.shortName.empty() && caselessName(child.shortName) != upperName) {
    byName.emplace(caselessName(child.shortName), &child);
  }
}

void NameTree::Node::unindex(const std::string& name, const Node& child) {
  const auto [from, to] = byName.equal_range(caselessName(name));
  for (auto each = from; each != to; ++each) {
    if (each->second == &child) {
      byName.erase(each);
      return;
    }
  }
}

void NameTree::Node::rename(Node& child, const std::string& newName) {
  unindex(child.name, child);
  if (!child.shortName.empty()) unindex(child.shortName, child);
  child.name = newName;
  child.shortName.clear();
  index(child);
}

NameTree NameTree::read(FileSystem& fileSystem, const std::string& startFolder) {
  NameTree tree;
  tree.root.attributes = attribute::folder;
  readFolder(fileSystem, startFolder, tree.root, 1);
  return tree;
}

NameTree NameTree::readHostFolder(const std::string& folder) {
  NameTree tree;
  tree.root.attributes = attribute::folder;
  readHost(hostPath(folder), tree.root, 1);
  return tree;
}

NameTree::Node* NameTree::find(const std::string& path) {
  Node* node = &root;
  std::size_t from = 0;
  while (node && from < path.size()) {
    std::size_t to = path.find('\\', from);
    if (to == std::string::npos) to = path.size();
    if (!node->IsFolder()) return nullptr;
    node = node->child(path.substr(from, to - from));
    from = to + 1;
  }
  return node;
}

std::vector<std::string> NameTree::paths() const {
  std::vector<std::string> all;
  collect(root, "", all);
  return all;
}
