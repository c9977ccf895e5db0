#include "image/batch/tests/MemoryTree.h"

#include <algorithm>

#include "engine/NameRule.h"
#include "image/fat/CaselessIndex.h"
#include "image/fat/FatLayout.h"

namespace {

// Deeper than any walk goes, as check reads trees.
constexpr int maxLevels = 256;

bool answersTo(const MemoryTree::Node& node, std::string_view name) {
  return sameName(node.name, name) || (!node.shortName.empty() && sameName(node.shortName, name));
}

class MemoryFolder final : public LineFolder {
 public:
  explicit MemoryFolder(MemoryTree::Node& node) : node(node) {}

  std::size_t find(std::string_view name, std::size_t except) const override {
    for (std::size_t entry = 0; entry < node.children.size(); ++entry) {
      if (entry != except && answersTo(*node.children[entry], name)) return entry;
    }
    return none;
  }
  bool isFolder(std::size_t entry) const override { return node.children[entry]->IsFolder(); }
  std::uint8_t attributes(std::size_t entry) const override { return node.children[entry]->attributes; }
  void setAttributes(std::size_t entry, std::uint8_t attributes) override {
    node.children[entry]->attributes = attributes;
  }
  std::string rename(std::size_t entry, const std::string& newName) override {
    node.children[entry]->name = newName;
    node.children[entry]->shortName.clear();
    return {};
  }
  const std::string& listedName(std::size_t entry) const override { return node.children[entry]->listedName; }
  std::unique_ptr<LineFolder> openSubfolder(std::size_t entry) override {
    return std::make_unique<MemoryFolder>(*node.children[entry]);
  }
  void leave(const std::string&) override {}

 private:
  MemoryTree::Node& node;
};

void readFolder(NameSource& source, const std::string& path, MemoryTree::Node& node, int level) {
  const NameFolder listed = source.list(path);
  for (const NameFolder::Entry& entry : listed.Entries()) node.add(entry.name, entry.shortName, entry.attributes);
  if (level >= maxLevels) return;
  for (const auto& child : node.children) {
    if (child->IsFolder() && restorableName(child->name)) {
      readFolder(source, source.subfolder(path, child->name), *child, level + 1);
    }
  }
}

void collect(const MemoryTree::Node& node, const std::string& prefix, std::vector<std::string>& paths) {
  std::vector<const MemoryTree::Node*> sorted;
  for (const auto& child : node.children) sorted.push_back(child.get());
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
  for (const MemoryTree::Node* child : sorted) {
    const std::string path = prefix + child->name + (child->IsFolder() ? "\\" : "");
    paths.push_back(path);
    if (child->IsFolder()) collect(*child, path, paths);
  }
}

}  // namespace

MemoryTree::Node& MemoryTree::Node::add(std::string name, std::string shortName, std::uint8_t attributes) {
  auto child = std::make_unique<Node>();
  child->listedName = name;
  child->name = std::move(name);
  child->shortName = std::move(shortName);
  child->attributes = attributes;
  return *children.emplace_back(std::move(child));
}

MemoryTree::MemoryTree() : root(std::make_unique<Node>()) { root->attributes = attribute::folder; }

MemoryTree MemoryTree::read(NameSource& source, const std::string& path) {
  MemoryTree tree;
  readFolder(source, path, tree.Root(), 1);
  return tree;
}

std::unique_ptr<LineFolder> MemoryTree::open() { return std::make_unique<MemoryFolder>(*root); }

const MemoryTree::Node* MemoryTree::find(const std::string& path) const {
  const Node* node = root.get();
  for (std::size_t from = 0; node && from < path.size();) {
    std::size_t to = path.find('\\', from);
    if (to == std::string::npos) to = path.size();
    if (!node->IsFolder()) return nullptr;
    const std::string_view name = std::string_view(path).substr(from, to - from);
    const auto child = std::find_if(node->children.begin(), node->children.end(),
                                    [&](const auto& each) { return answersTo(*each, name); });
    node = child == node->children.end() ? nullptr : child->get();
    from = to + 1;
  }
  return node;
}

std::vector<std::string> MemoryTree::paths() const {
  std::vector<std::string> all;
  collect(*root, "", all);
  return all;
}
