#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/batch/LineFolder.h"
#include "image/batch/NameTreeFolders.h"
#include "image/tree/NameFolder.h"

// A folder tree held whole in memory, for the lines to act on in a test:
// what they leave stays there to be looked at.
class MemoryTree {
 public:
  // An entry as a listed folder holds it (listedName: its name when the tree was made), with what is below it.
  struct Node : NameFolder::Entry {
    std::vector<std::unique_ptr<Node>> children;

    Node& add(std::string name, std::string shortName, std::uint8_t attributes);
  };

  MemoryTree();
  // The tree below path, read whole from source as check's back end reads
  // it folder by folder.
  static MemoryTree read(NameSource& source, const std::string& path);

  Node& Root() { return *root; }
  // The root folder as the lines' back end; the tree outlives it.
  std::unique_ptr<LineFolder> open();
  // The entry at a path below the root ("Old reports\SUMMAR~1.DOC"); null when missing.
  const Node* find(const std::string& path) const;
  // Every path below the root, folders ending in "\", in depth-first order of names.
  std::vector<std::string> paths() const;

 private:
  std::unique_ptr<Node> root;
};
