#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileSystem.h"

// A folder tree by its names, as a DOS box sees it: entries found by their
// name or their short name, whatever the letter case.
class NameTree {
 public:
  struct Node {
    std::string name;
    std::string shortName;  // empty when the entry has no separate one
    std::uint32_t attributes = 0;
    std::vector<std::unique_ptr<Node>> children;

    bool IsFolder() const { return attributes & 0x10; }
    // The child named name (by its name or short name); null when none.
    Node* child(const std::string& name) const;
  };

  // The tree below startPattern's folder ("C:\Work\"), read through fileSystem.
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

// The letter case DOS ignores when it compares names.
std::string upperAsciiName(std::string name);
