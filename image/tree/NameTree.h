#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FileSystem.h"
#include "image/fat/FatLayout.h"

// A folder tree by its names, as a DOS box sees it: entries found by their
// name or their short name, whatever the letter case (as caselessName
// compares them). Each folder keeps an
// index of its children's names, so finding one costs the same in a folder
// of ten entries as in one of ten thousand.
class NameTree {
 public:
  class Node {
   public:
    std::string name;
    std::string shortName;  // empty when the entry has no separate one
    std::uint32_t attributes = 0;

    bool IsFolder() const { return attributes & attribute::folder; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    // The child named name (by its name or short name), the first one listed
    // when several are; null when none.
    Node* child(const std::string& name) const;
    Node& add(std::unique_ptr<Node> child);
    // Gives the child the name newName and no separate short name.
    void rename(Node& child, const std::string& newName);

   private:
    void index(Node& child);
    void unindex(const std::string& name, const Node& child);

    std::vector<std::unique_ptr<Node>> children;
    std::size_t order = 0;                               // place among its parent's children
    std::unordered_multimap<std::string, Node*> byName;  // upper-case names and short names
  };

  // The tree below startFolder ("C:\Work\"), read through fileSystem.
  static NameTree read(FileSystem& fileSystem, const std::string& startFolder);
  // The tree of a folder of this machine.
  static NameTree readHostFolder(const std::string& folder);

  Node& Root() { return root; }
  // The entry at a path relative to the root ("Old reports\SUMMAR~1.DOC"); null when missing.
  Node* find(const std::string& path);
  // Every path below the root, folders ending in "\", in depth-first order of names.
  std::vector<std::string> paths() const;

 private:
  Node root;
};
