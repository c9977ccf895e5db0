#pragma once

#include <memory>
#include <string>

#include "engine/FileSystem.h"
#include "image/batch/LineFolder.h"
#include "image/tree/NameFolder.h"

// Where check reads its folders from.
class NameSource {
 public:
  virtual ~NameSource() = default;
  // The folder at path.
  virtual NameFolder list(const std::string& path) = 0;
  // The path of the subfolder named name in the folder at path.
  virtual std::string subfolder(const std::string& path, const std::string& name) const = 0;
};

// An image's folders, through the file functions over it: "C:\Work\".
class ImageNames final : public NameSource {
 public:
  explicit ImageNames(FileSystem& fileSystem) : fileSystem(fileSystem) {}
  NameFolder list(const std::string& path) override { return NameFolder::listed(fileSystem, path); }
  std::string subfolder(const std::string& path, const std::string& name) const override { return path + name + "\\"; }

 private:
  FileSystem& fileSystem;
};

// The folders of this machine.
class HostNames final : public NameSource {
 public:
  NameFolder list(const std::string& path) override { return NameFolder::ofHostFolder(path); }
  std::string subfolder(const std::string& path, const std::string& name) const override { return path + "/" + name; }
};

// The back end of check: the folders below path by the names of their
// entries, as a DOS box sees them, each read from source when the lines
// come to it. A renamed entry answers to its new name alone. source must
// outlive them.
std::unique_ptr<LineFolder> openNameTree(NameSource& source, const std::string& path);
